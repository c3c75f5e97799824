#pragma once

#include "publish/PublishPlan.h"
#include "publish/PublishReport.h"
#include "publish/PublishRequest.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QThread;

namespace morvane {

class PublishJob;
class Publisher;

// Runs a publish on a worker thread for a window: planned() once the plan is known, progress()
// before every change, finished() at the end, all delivered on the thread that owns this object.
// cancel() makes the publish stop as soon as the operation under way ends or fails; destroying the
// object cancels and waits for the worker.
class SitePublisher final : public QObject {
    Q_OBJECT

public:
    // Makes the publisher of a request; without one, the destination's own (PublishJob::makePublisher).
    using PublisherFactory = std::function<std::unique_ptr<Publisher>(const PublishRequest&)>;

    explicit SitePublisher(QObject* parent = nullptr, PublisherFactory publishers = {});
    ~SitePublisher() override;

    // False when a publish is already running.
    bool start(const PublishRequest& request);
    void cancel();
    bool isRunning() const;

Q_SIGNALS:
    void planned(const morvane::PublishPlan& plan);
    void progress(const QString& path, int done, int total);
    void finished(const morvane::PublishReport& report);

private:
    void onWorkerFinished();

    PublisherFactory m_publishers;
    std::shared_ptr<PublishJob> m_job;
    QThread* m_thread = nullptr;
    std::shared_ptr<PublishReport> m_report;
};

} // namespace morvane
