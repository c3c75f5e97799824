/*
 * Runs builds either on a worker thread or, through buildNow, on the caller's thread. requestBuild
 * either refuses at once, parks a rewriting request in m_pending while the rule loader runs, or
 * calls start. start runs SiteBuilder on a new QThread and reports back through signals.
 * onRulesLoaded builds the rewriter and then starts any parked request. isBusy counts both a
 * running thread and a parked request, so one build at most exists at a time.
 */
#include "site/BuildController.h"

#include "rewriter/CheckedRewriter.h"
#include "rewriter/LanguageModel.h"
#include "rewriter/RuleDatabaseLoader.h"

#include <QThread>

namespace morvane {
namespace {

// The checked rewriter over `rules`, with the language model found for the program data (read at
// its first rewrite).
std::shared_ptr<const CheckedRewriter> rewriterOver(std::shared_ptr<const RuleDatabase> rules,
                                                    const AppFolders& folders)
{
    return std::make_shared<const CheckedRewriter>(std::move(rules),
                                                   LanguageModel::locate(folders.programData));
}

} // namespace

BuildController::BuildController(AppFolders folders, QObject* parent)
    : QObject(parent), m_folders(std::move(folders)), m_ruleLoader(new RuleDatabaseLoader(this))
{
    // onRulesLoaded is the only place where m_rulesState becomes Loaded.
    connect(m_ruleLoader, &RuleDatabaseLoader::rulesLoaded, this, &BuildController::onRulesLoaded);
}

BuildController::~BuildController()
{
    // The build lambda captures `this`, so the thread must finish before the controller's members
    // go away.
    if (m_thread)
        m_thread->wait();
}

void BuildController::setOutputFolder(const QString& outputFolder)
{
    if (!isBusy())
        m_folders.output = outputFolder;
}

void BuildController::loadRules()
{
    // Both Loading and Loaded return here, so repeated calls start the loader once.
    if (m_rulesState != RulesState::NotLoaded)
        return;
    m_rulesState = RulesState::Loading;
    Q_EMIT rulesLoading();
    m_ruleLoader->load(m_folders.programData);
}

void BuildController::onRulesLoaded(std::shared_ptr<const RuleDatabase> rules, const QString& error)
{
    // The state becomes Loaded even when loading failed, keeping the error. A parked rewriting
    // build still starts, and SiteBuilder refuses it with rulesError instead of it waiting
    // forever.
    m_rewriter = rewriterOver(std::move(rules), m_folders);
    m_rulesError = error;
    m_rulesState = RulesState::Loaded;
    Q_EMIT rulesLoaded();
    if (m_pending) {
        // Clearing m_pending before start leaves isBusy depending on the new thread alone.
        BuildRequest request = std::move(*m_pending);
        m_pending.reset();
        start(std::move(request));
    }
}

bool BuildController::requestBuild(BuildInput input, std::optional<std::uint64_t> seed,
                                   const QString& outputFolder)
{
    if (isBusy())
        return false;
    // The refusal is emitted synchronously and counts as handled, hence true.
    if (std::optional<BuildReport> refused = incompleteSlotsRefusal(input)) {
        Q_EMIT buildFinished(*refused);
        return true;
    }
    BuildRequest request{m_folders, std::move(input), seed};
    // An empty outputFolder keeps the copy of m_folders.output taken into the request.
    if (!outputFolder.isEmpty())
        request.folders.output = outputFolder;
    // While parked, the request makes isBusy true, so further requests are ignored until the rules
    // arrive.
    if (request.workspace.settings.rewriteArticles && m_rulesState != RulesState::Loaded) {
        m_pending = std::move(request);
        Q_EMIT waitingForRules();
        loadRules();
        return true;
    }
    start(std::move(request));
    return true;
}

void BuildController::start(BuildRequest request)
{
    Q_ASSERT(!m_thread);
    Q_EMIT buildStarted();
    auto report = std::make_shared<BuildReport>();
    // A build that does not rewrite gets no rewriter: SiteBuilder refuses a rewriting build without
    // one, or whose rules could not be read (`rulesError`).
    std::shared_ptr<const CheckedRewriter> rewriter =
        request.workspace.settings.rewriteArticles ? m_rewriter : nullptr;
    // Everything the worker needs is captured by value. The shared rewriter stays alive for this
    // build even if m_rewriter is replaced, and the error is a copy made on the controller's
    // thread.
    m_thread = QThread::create([this, report, request = std::move(request), rewriter = std::move(rewriter),
                                rulesError = m_rulesError] {
        SiteBuilder::Observer observer;
        observer.progress = [this](int done, int total) { Q_EMIT pageBuilt(done, total); };
        observer.captionChanged = [this](const QString& caption) { Q_EMIT captionChanged(caption); };
        *report = SiteBuilder(rewriter.get(), rulesError).build(request, observer);
    });
    m_thread->setParent(this);
    // Queued to the controller's thread once the build has returned.
    connect(m_thread, &QThread::finished, this, [this, report] {
        // deleteLater because the thread object is still emitting finished. Clearing m_thread
        // before buildFinished lets a handler of that signal request the next build.
        m_thread->deleteLater();
        m_thread = nullptr;
        Q_EMIT buildFinished(*report);
    });
    m_thread->start();
}

BuildReport BuildController::buildNow(const AppFolders& folders, BuildInput input,
                                      std::optional<std::uint64_t> seed)
{
    const BuildRequest request{folders, std::move(input), seed};
    std::shared_ptr<const CheckedRewriter> rewriter;
    QString rulesError;
    // Only a rewriting build reads the rule file. A read error lands in rulesError, which
    // SiteBuilder turns into a refusal.
    if (request.workspace.settings.rewriteArticles)
        rewriter = rewriterOver(
            std::make_shared<const RuleDatabase>(RuleDatabase::loadRules(folders.programData, &rulesError)),
            folders);
    return SiteBuilder(rewriter.get(), rulesError).build(request);
}

} // namespace morvane
