#pragma once

#include "model/BuildInput.h"
#include "platform/AppFolders.h"
#include "platform/Services.h"
#include "video/DefaultCaptionSource.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QPushButton;
class QSettings;
class QStackedWidget;

namespace morvane {

class ArticlePanel;
class BuildController;
class BuildPanel;
class DemoLoader;
class PasswordStore;
class ProjectController;
class ProjectMenu;
class SettingsPanel;
class StepTab;
class TitleBand;
class VideoWindow;
struct BuildReport;
struct SiteLocation;

// The main window: the title band, three step tabs over their panels (articles, settings, build),
// "Load Dummy Data" and "Close". It reads its panels into a BuildInput when a build is asked for and
// hands that to the BuildController; it shows what the controller says.
class MainWindow final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    // Where video windows get captions from: a new source of the kind chosen, for every window.
    using CaptionSources = CaptionSourceFactory;

    // The setting that remembers the output folder chosen in Step 3.
    static inline const QString kOutputFolderKey = QStringLiteral("outputFolder");

    // `folders` says where the program data is, where the user's images and templates are and where
    // sites go; an output folder chosen in Step 3 is remembered in `settings` and used from then on
    // (without settings, nothing is remembered). `captionSources` defaults to makeCaptionSource().
    MainWindow(Services services, AppFolders folders, QSettings* settings = nullptr,
               CaptionSources captionSources = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // What the panels show, as the build takes it.
    BuildInput buildInput() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter presses the button that has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* createTabRow();
    QWidget* createCentralWidget();
    void connectParts();
    void selectStep(int index);
    void setBusy(bool busy);
    bool isBusy() const;
    void onBuildRequested();
    void onBuildFinished(const BuildReport& report);
    // The site of the variation chosen, in the project's output folder.
    QString outputFolder() const;
    SiteLocation currentSite() const;
    void onOpenOutputFolder();
    // The output folder when a build could not write into it; empty when it can.
    QString unwritableOutputFolder(const QString& variation) const;
    // Says that `path` could not be opened, with a button that copies it.
    void reportNotOpened(const QString& text, const QString& path);
    void onChooseOutputFolder();
    void onPreviewSite();
    void onPublishSite();
    void onOpenFolder(const QString& folder);
    void updatePreviewAvailable();
    void onDemoRequested();
    void onDemoFinished();
    void onInstructions();
    void onGetFromVideo(int slot);
    void onBulkVideo();
    void onArticleSaved(const QString& fileName, const QString& folder, int slot);
    VideoWindow* openVideoWindow(bool bulk);

    Services m_services;
    AppFolders m_folders;
    QSettings* m_settings;
    CaptionSources m_captionSources;
    QPointer<VideoWindow> m_videoWindow; // the single-video window, while it is open
    TitleBand* m_band;
    std::array<StepTab*, 3> m_tabs{};
    QPushButton* m_loadDemo = nullptr;
    // Made before the panels, so the Tab key meets the controls in the order the eye does.
    QWidget* m_tabRow;
    QStackedWidget* m_stack;
    ArticlePanel* m_articlePanel;
    SettingsPanel* m_settingsPanel;
    BuildPanel* m_buildPanel;
    BuildController* m_builds;
    DemoLoader* m_demo;
    ProjectController* m_projects = nullptr;
    ProjectMenu* m_projectMenu = nullptr;
    std::unique_ptr<PasswordStore> m_passwords; // the keychain, from the first publish on
    bool m_closeAfterBuild = false;
};

} // namespace morvane
