#pragma once

#include "rewriter/ArticleRewriter.h"
#include "site/SiteBuilder.h"

#include <QObject>
#include <memory>

class QThread;

namespace morvane {

// Runs one site build at a time on a worker thread, so the window keeps painting and answering.
// Progress and the rewriting caption are signalled from the build's thread (connect them queued,
// as the default connection to a window does); buildFinished arrives on the runner's thread. The
// runner's destruction waits for a running build, so a site is never left half swapped.
class BuildRunner final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BuildRunner)

public:
    explicit BuildRunner(QObject* parent = nullptr) : QObject(parent) {}
    ~BuildRunner() override;

    bool isRunning() const { return m_thread != nullptr; }
    // Starts the build of `request`; `rewriter` and `rewriterUnavailable` as SiteBuilder takes them.
    void start(BuildRequest request, std::shared_ptr<const ArticleRewriter> rewriter,
               QString rewriterUnavailable);

Q_SIGNALS:
    void pageBuilt(int done, int total);
    void captionChanged(const QString& caption);
    void buildFinished(const morvane::BuildReport& report);

private:
    QThread* m_thread = nullptr;
};

} // namespace morvane
