/*
 * Runs one SiteBuilder build on a QThread created by each start call. The worker writes the report
 * into a shared object. The runner reads that report on its own thread when the thread's finished
 * signal arrives, then deletes the thread and becomes idle again.
 */
#include "mainwindow/BuildRunner.h"

#include <QThread>

namespace morvane {

BuildRunner::~BuildRunner()
{
    // The thread is a child of the runner, so it must finish before QObject deletes it with its
    // parent.
    if (m_thread)
        m_thread->wait();
}

void BuildRunner::start(BuildRequest request, std::shared_ptr<const ArticleRewriter> rewriter,
                        QString rewriterUnavailable)
{
    // Callers must check isRunning first: a second start while a build runs is not allowed.
    Q_ASSERT(!m_thread);
    // The shared pointer keeps the report alive for both the worker lambda and the finished
    // handler.
    auto report = std::make_shared<BuildReport>();
    m_thread = QThread::create([this, report, request = std::move(request), rewriter = std::move(rewriter),
                                unavailable = std::move(rewriterUnavailable)] {
        const SiteBuilder builder(rewriter.get(), unavailable);
        SiteBuilder::Observer observer;
        observer.progress = [this](int done, int total) { Q_EMIT pageBuilt(done, total); };
        observer.captionChanged = [this](const QString& caption) { Q_EMIT captionChanged(caption); };
        *report = builder.build(request, observer);
    });
    m_thread->setParent(this);
    // Queued to the runner's thread once the build has returned.
    connect(m_thread, &QThread::finished, this, [this, report] {
        m_thread->deleteLater();
        // The runner is idle before buildFinished is emitted, so a handler of that signal may
        // start another build.
        m_thread = nullptr;
        Q_EMIT buildFinished(*report);
    });
    m_thread->start();
}

} // namespace morvane
