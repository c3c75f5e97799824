#pragma once

#include "model/BuildInput.h"
#include "platform/AppFolders.h"
#include "rewriter/RuleDatabase.h"
#include "site/SiteBuilder.h"

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>

class QThread;

namespace morvane {

class CheckedRewriter;
class RuleDatabaseLoader;

// The one road from "build asked for" to the report, for the window and the command line. It owns
// the rule database (read once, off the caller's thread), picks the rewriter a build needs, and
// runs each build on a worker thread so a window keeps painting. A rewriting build asked for before
// the rules are there waits for them without blocking anything.
class BuildController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BuildController)

public:
    // Rules, language model and template sets come from `folders`; sites go into folders.output.
    explicit BuildController(AppFolders folders, QObject* parent = nullptr);
    // Waits for a running build: a site is never left half swapped.
    ~BuildController() override;

    // Starts reading the rule file on a worker thread, once; rulesLoaded follows.
    void loadRules();

    // Where the next builds put their sites: <outputFolder>/template<V>. Ignored while busy.
    void setOutputFolder(const QString& outputFolder);
    const AppFolders& folders() const { return m_folders; }

    // A build runs, or waits for the rules.
    bool isBusy() const { return m_thread != nullptr || m_pending.has_value(); }

    // Asks for a build of `input`. An incomplete slot set is refused at once: buildFinished arrives
    // before this returns and nothing starts. Otherwise buildStarted follows (after the rules, for a
    // rewriting build) and buildFinished ends it. Ignored while busy; true when asked. The site goes
    // into `outputFolder` (a site project's), or into folders().output without one.
    bool requestBuild(BuildInput input, std::optional<std::uint64_t> seed = std::nullopt,
                      const QString& outputFolder = {});

    // The same road on the calling thread, reading the rule file there when the build rewrites: for
    // the command line.
    static BuildReport buildNow(const AppFolders& folders, BuildInput input,
                                std::optional<std::uint64_t> seed = std::nullopt);

Q_SIGNALS:
    void rulesLoading();
    void rulesLoaded();
    void waitingForRules();
    void buildStarted();
    // Signalled from the build's thread: connect them queued, as a connection to a window is.
    void pageBuilt(int done, int total);
    void captionChanged(const QString& caption);
    // On the controller's thread.
    void buildFinished(const morvane::BuildReport& report);

private:
    enum class RulesState { NotLoaded, Loading, Loaded };

    void onRulesLoaded(std::shared_ptr<const RuleDatabase> rules, const QString& error);
    void start(BuildRequest request);

    AppFolders m_folders;
    RuleDatabaseLoader* m_ruleLoader;
    RulesState m_rulesState = RulesState::NotLoaded;
    std::shared_ptr<const CheckedRewriter> m_rewriter; // over the rules, once they are read
    QString m_rulesError;
    std::optional<BuildRequest> m_pending; // a rewriting build waiting for the rules
    QThread* m_thread = nullptr;
};

} // namespace morvane
