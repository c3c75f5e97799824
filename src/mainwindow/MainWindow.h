#pragma once

#include "model/BuildInput.h"
#include "platform/Services.h"
#include "rewriter/RuleDatabase.h"
#include "video/CaptionSource.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QPushButton;
class QStackedWidget;

namespace morvane {

class ArticlePanel;
class BuildPanel;
class BuildRunner;
class DemoLoader;
class CheckedRewriter;
class RuleDatabaseLoader;
class SettingsPanel;
class StepTab;
class TitleBand;
class VideoWindow;
struct BuildReport;

// The workspace: the title band, three step tabs over their panels (articles, settings, build),
// "Load Dummy Data" and "Close". It reads its panels into a BuildInput when a build starts and
// hands that to a SiteBuilder on a worker thread.
class MainWindow final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    // Where video windows get captions from: a new source for every window.
    using CaptionSources = std::function<std::unique_ptr<CaptionSource>()>;

    // `captionSources` defaults to the timed-text endpoint (see VideoWindow::defaultCaptionSource).
    MainWindow(Services services, QString applicationFolder, CaptionSources captionSources = {},
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // What the panels show, as the build takes it.
    BuildInput workspace() const;

public Q_SLOTS:
    // An article saved into `folder` (by the video window): the article list is read again and,
    // for a slot from 0 to 4, the slot takes the article; -1 fills no slot (bulk import).
    void onArticleSaved(const QString& fileName, const QString& folder, int slot);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildTabRow();
    void selectStep(int index);
    void loadRules();
    void onRulesLoaded(std::shared_ptr<const RuleDatabase> rules, const QString& error);
    void setBusy(bool busy);
    bool isBusy() const;
    void onBuildRequested();
    void startBuild();
    void onBuildFinished(const BuildReport& report);
    void onOpenOutputFolder();
    void onPreviewSite();
    void updatePreviewAvailable();
    void onDemoRequested();
    void onDemoFinished();
    void onInstructions();
    void onGetFromVideo(int slot);
    void onBulkVideo();
    VideoWindow* openVideoWindow(bool bulk);

    enum class RulesState { NotLoaded, Loading, Loaded };

    Services m_services;
    QString m_applicationFolder;
    CaptionSources m_captionSources;
    QPointer<VideoWindow> m_videoWindow; // the single-video window, while it is open
    TitleBand* m_band;
    std::array<StepTab*, 3> m_tabs{};
    QPushButton* m_dummy = nullptr;
    // Made before the panels, so the Tab key meets the controls in the order the eye does.
    QWidget* m_tabRow;
    QStackedWidget* m_stack;
    ArticlePanel* m_articlePanel;
    SettingsPanel* m_settingsPanel;
    BuildPanel* m_buildPanel;
    BuildRunner* m_runner;
    DemoLoader* m_demo;
    RuleDatabaseLoader* m_ruleLoader;
    RulesState m_rulesState = RulesState::NotLoaded;
    std::shared_ptr<const RuleDatabase> m_rules;
    // Made at the first rewriting build, which loads the language model of its fit check.
    std::shared_ptr<const CheckedRewriter> m_rewriter;
    QString m_rulesError;
    bool m_buildWaitsForRules = false;
    bool m_closeAfterBuild = false;
};

} // namespace morvane
