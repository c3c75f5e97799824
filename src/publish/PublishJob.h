#pragma once

#include "publish/PublishManifest.h"
#include "publish/PublishPlan.h"
#include "publish/PublishReport.h"
#include "publish/PublishRequest.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace morvane {

class Publisher;

// One publish, step by step, on the calling thread: prepare() reads the record of the last publish
// and the site and computes the plan, run() carries it out. The record is saved as files arrive, so
// a publish that stops half way is finished by the next one. cancel() may be called from any thread.
class PublishJob final {
public:
    using Progress = std::function<void(const QString& path, int done, int total)>;

    explicit PublishJob(PublishRequest request);
    ~PublishJob();
    PublishJob(const PublishJob&) = delete;
    PublishJob& operator=(const PublishJob&) = delete;

    bool prepare(QString* error = nullptr);
    const PublishPlan& plan() const { return m_plan; }
    const PublishRequest& request() const { return m_request; }
    // The password, once the plan shows one is needed (a window or a prompt may ask for it then).
    void setPassword(const QString& password) { m_request.password = password; }
    QString stateFolder() const;
    QString manifestFile() const;
    QString knownHostsFile() const;

    // Carries out the plan through the publisher of the destination's kind, or the one given; a dry
    // run connects to nothing and only reports the plan. `progress` is called before every change.
    PublishReport run(const Progress& progress = {});
    PublishReport run(Publisher& publisher, const Progress& progress = {});
    void cancel();

    // The publisher for a request's destination: libcurl for SFTP and FTP, a folder copy for file://.
    static std::unique_ptr<Publisher> makePublisher(const PublishRequest& request,
                                                    const QString& knownHostsFile);

private:
    QString summaryOf(const PublishReport& report) const;

    PublishRequest m_request;
    PublishManifest m_manifest;
    PublishPlan m_plan;
    std::mutex m_publisherMutex;
    Publisher* m_publisher = nullptr;
    std::atomic<bool> m_cancel{false};
};

} // namespace morvane
