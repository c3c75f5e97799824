/*
 * Runs one PublishJob at a time on a QThread made for each start() and carries its results back to
 * the thread that owns this object. The worker lambda and the object share the job and the report
 * through shared pointers; queued invokeMethod calls deliver planned() and progress(). When the
 * thread ends, onWorkerFinished() joins and deletes it, clears the shared state and emits
 * finished().
 */
#include "publish/SitePublisher.h"

#include "publish/PublishJob.h"
#include "publish/Publisher.h"

#include <QMetaObject>
#include <QThread>

namespace morvane {

SitePublisher::SitePublisher(QObject* parent, PublisherFactory publishers)
    : QObject(parent), m_publishers(std::move(publishers))
{
}

SitePublisher::~SitePublisher()
{
    // Cancelling first makes the job stop as soon as it can, so the wait below ends.
    if (m_thread) {
        m_job->cancel();
        m_thread->wait();
        delete m_thread;
    }
}

bool SitePublisher::isRunning() const
{
    return m_thread != nullptr;
}

void SitePublisher::cancel()
{
    if (m_job)
        m_job->cancel();
}

bool SitePublisher::start(const PublishRequest& request)
{
    // Only one publish at a time: m_thread stays set until onWorkerFinished() clears it.
    if (m_thread)
        return false;
    // Shared so that the worker's copies stay alive for as long as the thread runs.
    auto job = std::make_shared<PublishJob>(request);
    auto report = std::make_shared<PublishReport>();
    m_job = job;
    m_report = report;
    // The destructor waits for the worker, and calls queued to a destroyed object are dropped: the
    // worker may post to `this` as long as it runs.
    m_thread = QThread::create([this, job, report, publishers = m_publishers] {
        QString error;
        if (!job->prepare(&error)) {
            report->outcome = PublishReport::Outcome::Failed;
            report->message = error;
            report->summary = error;
            return;
        }
        // A copy, so the queued call owns its plan whatever the job does next.
        const PublishPlan plan = job->plan();
        QMetaObject::invokeMethod(
            this, [this, plan] { Q_EMIT planned(plan); }, Qt::QueuedConnection);
        const PublishJob::Progress onProgress = [this](const QString& path, int done, int total) {
            QMetaObject::invokeMethod(
                this, [this, path, done, total] { Q_EMIT progress(path, done, total); },
                Qt::QueuedConnection);
        };
        // The factory is used only when something will be sent; a dry run or an empty plan goes
        // through run() without it.
        const bool sends = !job->request().dryRun && job->plan().changeCount() > 0;
        if (publishers && sends) {
            const std::unique_ptr<Publisher> publisher = publishers(job->request());
            *report = job->run(*publisher, onProgress);
        } else {
            *report = job->run(onProgress);
        }
    });
    // finished is emitted on the worker thread and this object lives on another, so the connection
    // is queued and onWorkerFinished() runs on the owner's thread.
    connect(m_thread, &QThread::finished, this, &SitePublisher::onWorkerFinished);
    m_thread->start();
    return true;
}

void SitePublisher::onWorkerFinished()
{
    // finished may be emitted just before the thread has fully ended; wait() makes the delete
    // below happen after that.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // The report is copied before the shared pointer is reset, so finished() gets it intact.
    const PublishReport report = *m_report;
    m_job.reset();
    m_report.reset();
    Q_EMIT finished(report);
}

} // namespace morvane
