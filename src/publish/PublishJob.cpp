/*
 * Drives one publish from plan to report. prepare must run first: it loads the manifest of what
 * the destination already holds, scans the site folder and computes the plan of uploads,
 * replacements, deletions and kept files. run picks a folder or curl publisher and opens it once.
 * It then carries out each changed step in plan order, updating the manifest after every success
 * and saving it periodically. Finally it folds the per-file results and the first stopping error
 * into one outcome and summary. cancel can be called while run is working: it sets the job's flag
 * and, under a mutex, passes on to whatever publisher run has registered.
 */
#include "publish/PublishJob.h"

#include "publish/CurlPublisher.h"
#include "publish/FolderPublisher.h"
#include "publish/KnownHosts.h"
#include "publish/PublishLogging.h"
#include "publish/PublishTexts.h"

#include <QDir>
#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

namespace t = publishtexts;

// The record is written at most this often while files arrive, and always at the end.
constexpr qint64 kSaveIntervalMs = 1000;

} // namespace

PublishJob::PublishJob(PublishRequest request) : m_request(std::move(request)) {}

PublishJob::~PublishJob()
{
    m_request.password.fill(u'\0');
}

QString PublishJob::stateFolder() const
{
    // An empty state folder in the request falls back to the manifest's default, and the manifest
    // file and the known hosts both live in the folder this returns.
    return m_request.stateFolder.isEmpty() ? PublishManifest::defaultFolder() : m_request.stateFolder;
}

QString PublishJob::manifestFile() const
{
    return PublishManifest::fileFor(stateFolder(), m_request.destination);
}

QString PublishJob::knownHostsFile() const
{
    return KnownHosts::fileIn(stateFolder());
}

bool PublishJob::prepare(QString* error)
{
    if (!m_manifest.load(manifestFile(), error))
        return false;
    // The manifest is stamped with the normalised address, which is the same text for every
    // spelling of this destination.
    m_manifest.setDestination(m_request.destination.normalisedUrl());
    std::vector<SiteFile> site;
    if (!PublishPlan::scanSite(m_request.siteFolder, &site, error))
        return false;
    m_plan = PublishPlan::compute(site, m_manifest);
    return true;
}

std::unique_ptr<Publisher> PublishJob::makePublisher(const PublishRequest& request,
                                                     const QString& knownHostsFile)
{
    if (request.destination.scheme == PublishDestination::Scheme::File)
        return std::make_unique<FolderPublisher>(request.destination.path);
    return std::make_unique<CurlPublisher>(request, knownHostsFile);
}

void PublishJob::cancel()
{
    m_cancel = true;
    const std::lock_guard lock(m_publisherMutex);
    if (m_publisher)
        m_publisher->cancel();
}

PublishReport PublishJob::run(const Progress& progress)
{
    // A dry run reports what would change from the plan's counts alone, and an empty plan never
    // opens a connection.
    if (m_request.dryRun || m_plan.changeCount() == 0) {
        // Nothing to send, or nothing to be sent: no connection at all.
        PublishReport report;
        report.outcome = PublishReport::Outcome::Published;
        report.kept = m_plan.count(PublishPlan::Action::Keep);
        report.summary = m_request.dryRun
                             ? t::kSummaryDryRun.arg(m_request.destination.normalisedUrl())
                                   .arg(m_plan.count(PublishPlan::Action::Upload))
                                   .arg(m_plan.count(PublishPlan::Action::Replace))
                                   .arg(m_plan.count(PublishPlan::Action::Delete))
                                   .arg(report.kept)
                             : t::kSummaryNothing.arg(m_request.destination.normalisedUrl()).arg(report.kept);
        return report;
    }
    // The publisher lives only for this call, and run(Publisher&) clears m_publisher before
    // returning, so cancel never reaches the publisher after it is destroyed.
    const std::unique_ptr<Publisher> publisher = makePublisher(m_request, knownHostsFile());
    return run(*publisher, progress);
}

PublishReport PublishJob::run(Publisher& publisher, const Progress& progress)
{
    {
        const std::lock_guard lock(m_publisherMutex);
        m_publisher = &publisher;
        // A cancel that came before the publisher was registered is passed on here, so it is not
        // lost in the gap.
        if (m_cancel)
            publisher.cancel();
    }
    PublishReport report;
    report.kept = m_plan.count(PublishPlan::Action::Keep);
    const int total = m_plan.changeCount();
    QString saveError;
    QElapsedTimer sinceSave;
    sinceSave.start();
    bool unsaved = false;

    // If open fails, stop is already not ok, and every changed step below is listed as not sent
    // without calling the publisher.
    PublisherResult stop = publisher.open();
    int done = 0;
    for (const PublishPlan::Step& step : m_plan.steps()) {
        if (step.action == PublishPlan::Action::Keep)
            continue;
        if (!stop.ok()) {
            // After a stop, the remaining changes are still listed, each as not sent, so the
            // failure list covers every change that was not sent.
            report.failed.append({step.file.path, t::kNotSent});
            continue;
        }
        // The job's flag is checked between files; within a file, the publisher's own flag stops
        // it.
        if (m_cancel) {
            stop = {PublisherResult::Status::Cancelled, t::kCancelled};
            report.failed.append({step.file.path, t::kNotSent});
            continue;
        }
        // progress gets the number of files done before this one, so the first call reports 0 of
        // total.
        if (progress)
            progress(step.file.path, done, total);
        ++done;
        const bool deletion = step.action == PublishPlan::Action::Delete;
        const PublisherResult result =
            deletion ? publisher.remove(step.file.path)
                     : publisher.upload(QDir(m_request.siteFolder).filePath(step.file.path), step.file.path);
        if (!result.ok()) {
            report.failed.append({step.file.path, result.message});
            // A FileFailed result is recorded and the run goes on. Any other status, such as
            // ConnectionFailed, Refused or Cancelled, becomes the stop reason, and the rest of the
            // plan is not sent.
            if (result.status != PublisherResult::Status::FileFailed)
                stop = result;
            continue;
        }
        report.arrived.append(step.file.path);
        if (deletion) {
            ++report.deleted;
            // The manifest follows each success at once, so a later run sees what really arrived
            // even if this one stops partway.
            m_manifest.remove(step.file.path);
        } else {
            ++(step.action == PublishPlan::Action::Upload ? report.uploaded : report.replaced);
            m_manifest.set(step.file.path, PublishManifest::Entry{step.file.size, step.file.sha256});
        }
        unsaved = true;
        // The manifest is saved at most once a second. A failed save leaves unsaved set, so the
        // final save below tries again.
        if (sinceSave.elapsed() >= kSaveIntervalMs) {
            if (!m_manifest.save(manifestFile(), &saveError))
                qCWarning(lcPublish) << saveError;
            else
                unsaved = false;
            sinceSave.restart();
        }
    }
    if (unsaved)
        unsaved = !m_manifest.save(manifestFile(), &saveError);
    {
        const std::lock_guard lock(m_publisherMutex);
        m_publisher = nullptr;
    }

    // Refused comes before Cancelled, which comes before any other failure. For the message, a
    // stop reason comes first, then the save error, then the first file failure; so one FileFailed
    // plus a failed final save reports Failed with the save error.
    if (stop.status == PublisherResult::Status::Refused) {
        report.outcome = PublishReport::Outcome::Refused;
        report.message = stop.message;
        report.unknownHostKey = stop.hostKey;
    } else if (stop.status == PublisherResult::Status::Cancelled) {
        report.outcome = PublishReport::Outcome::Cancelled;
        report.message = stop.message;
    } else if (!stop.ok() || !report.failed.isEmpty() || unsaved) {
        report.outcome = PublishReport::Outcome::Failed;
        report.message = !stop.ok() ? stop.message : unsaved ? saveError : report.failed.first().reason;
    } else {
        report.outcome = PublishReport::Outcome::Published;
    }
    report.summary = summaryOf(report);
    return report;
}

QString PublishJob::summaryOf(const PublishReport& report) const
{
    const QString where = m_request.destination.normalisedUrl();
    const int total = m_plan.changeCount();
    switch (report.outcome) {
    case PublishReport::Outcome::Published:
        return t::kSummaryPublished.arg(where)
            .arg(report.uploaded)
            .arg(report.replaced)
            .arg(report.deleted)
            .arg(report.kept);
    case PublishReport::Outcome::Cancelled:
        return t::kSummaryCancelled.arg(where).arg(report.arrived.size()).arg(total);
    case PublishReport::Outcome::Refused:
        // A refusal after some files arrived falls through to the failed summary, which counts
        // what arrived.
        if (report.arrived.isEmpty())
            return t::kSummaryRefused.arg(where);
        break;
    case PublishReport::Outcome::Failed:
        break;
    }
    // Example: 10 changes with 7 arrived and 3 failed fill kSummaryFailed with the address, 7, 10
    // and 3.
    return t::kSummaryFailed.arg(where).arg(report.arrived.size()).arg(total).arg(report.failed.size());
}

} // namespace morvane
