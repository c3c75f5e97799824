/*
 * Builds and runs the main window. The constructor makes the title band, step tabs, stacked
 * panels, build controller and demo loader, then the project controller and its menu. It then
 * restores the window's placement and schedules loading of the rules. Panel signals reach the on…
 * slots, which check isBusy so that only one build or demo runs at a time; setBusy locks the
 * controls that could start another and makes the band blink. Results come back through
 * onBuildFinished, which also finishes a close that closeEvent put off. The output folder is the
 * project's when it has one, else the remembered or chosen folder.
 */
#include "mainwindow/MainWindow.h"

#include "mainwindow/ArticlePanel.h"
#include "mainwindow/BuildPanel.h"
#include "mainwindow/BuildWarnings.h"
#include "mainwindow/DemoLoader.h"
#include "mainwindow/HelpWindow.h"
#include "mainwindow/KeychainPasswordStore.h"
#include "mainwindow/MainWindowTexts.h"
#include "mainwindow/ProjectController.h"
#include "mainwindow/ProjectMenu.h"
#include "mainwindow/PublishDialog.h"
#include "mainwindow/SettingsPanel.h"
#include "mainwindow/StepTab.h"
#include "model/DemoData.h"
#include "site/BuildController.h"
#include "site/SiteTexts.h"
#include "site/TemplateSet.h"
#include "video/DefaultCaptionSource.h"
#include "videowindow/VideoWindow.h"
#include "widgets/FocusRing.h"
#include "widgets/KeyboardParts.h"
#include "widgets/TitleBand.h"
#include "widgets/WindowPlacement.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// The window's first size, when the screen has room for it; it can be made as small as
// kMinimumSize, which fits a 1024 x 600 screen at 100% and a 1366 x 768 screen at 150%.
constexpr QSize kDesignSize(1120, 680);
constexpr QSize kMinimumSize(880, 450);
// The rule file is read this long after start, once the window is on screen.
constexpr std::chrono::milliseconds kRuleLoadDelay{500};
constexpr std::chrono::milliseconds kBlinkInterval{100};
const QColor kDummyColour(0xFF, 0xFF, 0x80);
// The margin left and right of the tabs and panels.
constexpr int kSideMargin = 14;

// The folders with the output folder a user chose earlier, when one is remembered.
AppFolders withRememberedOutput(AppFolders folders, const QSettings* settings)
{
    // An empty remembered value, or no settings at all, keeps the folder passed in.
    const QString remembered =
        settings ? settings->value(MainWindow::kOutputFolderKey).toString() : QString();
    if (!remembered.isEmpty())
        folders.output = remembered;
    return folders;
}

} // namespace

// Members are initialised in the header's declaration order. m_folders is ready before the
// settings panel and the build controller read it, and createTabRow, called for m_tabRow, fills
// m_tabs and m_loadDemo. Both are declared earlier, so their initialisers have already run and do
// not overwrite it. An empty captionSources is replaced by makeCaptionSource.
MainWindow::MainWindow(Services services, AppFolders folders, QSettings* settings,
                       CaptionSources captionSources, QWidget* parent)
    : QMainWindow(parent), m_services(services),
      m_folders(withRememberedOutput(std::move(folders), settings)), m_settings(settings),
      m_captionSources(captionSources ? std::move(captionSources) : &makeCaptionSource),
      m_band(new TitleBand({mainwindowtexts::kProductName + mainwindowtexts::kEdition,
                            mainwindowtexts::kInstructions, mainwindowtexts::kPleaseWait,
                            mainwindowtexts::kBuildProgressName, mainwindowtexts::kBuildProgress},
                           kBlinkInterval, this)),
      m_tabRow(createTabRow()), m_stack(new QStackedWidget(this)),
      m_articlePanel(new ArticlePanel(m_services.messages, m_stack)),
      m_settingsPanel(new SettingsPanel(SiteSettings::defaults(m_folders.programData),
                                        templateVariations(m_folders), m_folders.imageFolders(), m_stack)),
      m_buildPanel(new BuildPanel(m_stack)), m_builds(new BuildController(m_folders, this)),
      m_demo(
          new DemoLoader(m_folders.programData, *m_articlePanel, *m_settingsPanel, m_services.timing, this))
{
    setObjectName(u"mainWindow"_s);
    setWindowTitle(mainwindowtexts::kProductName + mainwindowtexts::kEdition + u' ' +
                   QStringLiteral(MORVANE_VERSION) + u' ');
    // The installed icon theme's, else the one shipped with the program data.
    setWindowIcon(
        QIcon::fromTheme(u"morvane"_s, QIcon(QDir(m_folders.programData).filePath(u"morvane.svg"_s))));
    setCentralWidget(createCentralWidget());
    // All tabs start unchecked, so this checks the first tab and sends one accessibility event. It
    // must follow createCentralWidget, which puts the panels into the stack.
    selectStep(0);
    m_articlePanel->setArticleFolder(m_folders.programData);
    m_buildPanel->setOutputFolder(QDir::toNativeSeparators(m_folders.output));
    // Runs after createTabRow has made m_loadDemo, which it connects.
    connectParts();
    // Until this point m_projects is null, and outputFolder() falls back to m_folders.output.
    m_projects = new ProjectController(
        m_services.messages, m_folders.programData,
        {*m_articlePanel, *m_settingsPanel, *m_buildPanel, [this] { return buildInput(); }}, this);
    m_projectMenu = new ProjectMenu(*m_projects, this);
    m_band->addMenu(m_projectMenu);
    connect(m_projects, &ProjectController::projectChanged, this, &MainWindow::updatePreviewAvailable);
    m_projects->openAtStart();
    // Checked after openAtStart, since an opened project may change the output folder the preview
    // looks in.
    updatePreviewAvailable();
    FocusRing::attach(this);

    // Never so small that a control would be cut off or squeezed over another.
    setMinimumSize(kMinimumSize.expandedTo(minimumSizeHint()));
    WindowPlacement::restore(this, u"mainWindow"_s, kDesignSize);
    // The rules load 500 ms later through the timing service. Their rulesLoading and rulesLoaded
    // signals switch the band's steady text.
    m_services.timing.after(kRuleLoadDelay, this, [this] { m_builds->loadRules(); });
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::createCentralWidget()
{
    m_stack->addWidget(m_articlePanel);
    m_stack->addWidget(m_settingsPanel);
    m_stack->addWidget(m_buildPanel);

    auto* close = new QPushButton(mainwindowtexts::kClose, this);
    close->setObjectName(u"closeButton"_s);
    close->setMinimumSize(160, 28);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* central = new QWidget(this);
    // The body layout has no parent here; addLayout below makes it a child of the central layout.
    auto* body = new QVBoxLayout;
    body->setContentsMargins(kSideMargin, 8, kSideMargin, 8);
    body->setSpacing(6);
    body->addWidget(m_tabRow);
    body->addWidget(m_stack, 1);
    body->addWidget(close, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_band);
    layout->addLayout(body, 1);
    return central;
}

void MainWindow::connectParts()
{
    connect(m_band, &TitleBand::instructionsRequested, this, &MainWindow::onInstructions);
    connect(m_loadDemo, &QPushButton::clicked, this, &MainWindow::onDemoRequested);
    connect(m_demo, &DemoLoader::finished, this, &MainWindow::onDemoFinished);
    connect(m_buildPanel, &BuildPanel::buildRequested, this, &MainWindow::onBuildRequested);
    connect(m_buildPanel, &BuildPanel::openOutputRequested, this, &MainWindow::onOpenOutputFolder);
    connect(m_buildPanel, &BuildPanel::previewRequested, this, &MainWindow::onPreviewSite);
    connect(m_buildPanel, &BuildPanel::publishRequested, this, &MainWindow::onPublishSite);
    connect(m_buildPanel, &BuildPanel::outputFolderChangeRequested, this, &MainWindow::onChooseOutputFolder);
    connect(m_settingsPanel, &SettingsPanel::variationChanged, this, &MainWindow::updatePreviewAvailable);
    connect(m_settingsPanel, &SettingsPanel::openFolderRequested, this, &MainWindow::onOpenFolder);
    connect(m_articlePanel, &ArticlePanel::openFolderRequested, this, &MainWindow::onOpenFolder);
    connect(m_builds, &BuildController::rulesLoading, m_band,
            [this] { m_band->showSteady(mainwindowtexts::kPleaseWaitLoading); });
    connect(m_builds, &BuildController::rulesLoaded, m_band,
            [this] { m_band->endSteady(mainwindowtexts::kPleaseWaitReady); });
    connect(m_builds, &BuildController::pageBuilt, m_band, &TitleBand::showProgress);
    connect(m_builds, &BuildController::captionChanged, m_band, &TitleBand::setCaption);
    connect(m_builds, &BuildController::buildFinished, this, &MainWindow::onBuildFinished);
    connect(m_articlePanel, &ArticlePanel::getFromVideoRequested, this, &MainWindow::onGetFromVideo);
    connect(m_articlePanel, &ArticlePanel::bulkVideoRequested, this, &MainWindow::onBulkVideo);
}

QWidget* MainWindow::createTabRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* tabList = new QWidget(row);
    StepTab::markAsTabList(tabList);
    tabList->setObjectName(u"stepTabList"_s);
    tabList->setAccessibleName(mainwindowtexts::kStepsName);
    auto* tabs = new QHBoxLayout(tabList);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(6);
    layout->addWidget(tabList);
    // Makes one tab per entry of m_tabs (three); kStepTabs must have at least that many texts.
    for (int index = 0; index < int(m_tabs.size()); ++index) {
        auto* tab = new StepTab(index, mainwindowtexts::kStepTabs[index], tabList);
        m_tabs.at(std::size_t(index)) = tab;
        // selectStep keeps exactly one tab checked; a button group would make the three tabs
        // one stop of the Tab key.
        connect(tab, &QPushButton::clicked, this, [this, index] { selectStep(index); });
        tabs->addWidget(tab);
    }
    layout->addStretch();
    m_loadDemo = new QPushButton(mainwindowtexts::kLoadDummyData, row);
    m_loadDemo->setObjectName(u"loadDemoButton"_s);
    // %1 takes kDummyColour as a colour name.
    m_loadDemo->setStyleSheet(
        u"QPushButton { background: %1; border: 1px solid #8a8a40; border-radius: 3px; "
        u"padding: 5px 10px; font-weight: bold; }"
        u"QPushButton:hover { background: #ffffb0; }"
        u"QPushButton:focus { border: 2px dashed #400040; }"
        u"QPushButton:disabled { color: #888; background: #f0f0d0; }"_s.arg(kDummyColour.name()));
    layout->addWidget(m_loadDemo);
    return row;
}

void MainWindow::selectStep(int index)
{
    // An out-of-range index changes nothing.
    if (index < 0 || index >= int(m_tabs.size()))
        return;
    m_stack->setCurrentIndex(index);
    for (std::size_t n = 0; n < m_tabs.size(); ++n) {
        StepTab* tab = m_tabs.at(n);
        // Tabs already in the right state are skipped, so only tabs whose checked state changes
        // send an accessibility event; going from step 1 to step 3 sends two.
        if (tab->isChecked() == (int(n) == index))
            continue;
        tab->setChecked(int(n) == index);
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(tab, changed);
        QAccessible::updateAccessibility(&event);
    }
}

BuildInput MainWindow::buildInput() const
{
    BuildInput input{m_articlePanel->featuredSlots(), m_settingsPanel->settings(),
                     m_articlePanel->articles()};
    // The build panel's rewrite option overrides whatever the settings panel's value holds.
    input.settings.rewriteArticles = m_buildPanel->rewriteArticles();
    return input;
}

void MainWindow::onArticleSaved(const QString& fileName, const QString& folder, int slot)
{
    m_articlePanel->refreshArticles();
    // A slot out of range, such as -1, only refreshes the article list.
    if (slot >= 0 && slot < FeaturedSlots::kCount)
        m_articlePanel->fillSlot(slot, fileName, folder);
}

bool MainWindow::isBusy() const
{
    // A running demo counts as busy too, so a build and a demo never overlap.
    return m_builds->isBusy() || m_demo->isRunning();
}

void MainWindow::setBusy(bool busy)
{
    // Disables every control that can start a build, a demo or a project switch. Going idle also
    // clears the progress and resets the caption.
    m_loadDemo->setEnabled(!busy);
    m_buildPanel->buildButton()->setEnabled(!busy);
    m_projectMenu->setSwitchingEnabled(!busy);
    if (busy) {
        m_band->startBlinking();
    } else {
        m_band->stopBlinking();
        m_band->hideProgress();
        m_band->setCaption(mainwindowtexts::kPleaseWaitReady);
    }
}

void MainWindow::onBuildRequested()
{
    if (isBusy())
        return;
    const BuildInput input = buildInput();
    // Questionable input is listed one item per line, and the user may build anyway or go back.
    const QStringList odd = buildWarnings(input);
    if (!odd.isEmpty() &&
        !m_services.messages.confirm(mainwindowtexts::kTitleCheck,
                                     mainwindowtexts::kCheckIntro + u"\n\n- "_s + odd.join(u"\n- "_s),
                                     mainwindowtexts::kBuildAnyway, mainwindowtexts::kGoBack))
        return;
    // The writability check comes after the confirmation, so a refused folder is reported even
    // when the user said "build anyway".
    if (const QString output = unwritableOutputFolder(input.settings.variation); !output.isEmpty()) {
        m_services.messages.information(sitetexts::kTitleError,
                                        mainwindowtexts::kOutputNotWritable.arg(output));
        return;
    }
    // An incomplete slot set is refused at once, before any button changes.
    m_builds->requestBuild(input, m_projects->seed(), m_projects->outputFolder());
    // requestBuild can refuse without starting, so the controls lock only when the controller
    // reports a running build.
    if (m_builds->isBusy())
        setBusy(true);
}

void MainWindow::onBuildFinished(const BuildReport& report)
{
    setBusy(false);
    updatePreviewAvailable();
    // Set by closeEvent during a build. close() runs closeEvent again, which now finds no build
    // and asks the project to save.
    if (m_closeAfterBuild) {
        close();
        return;
    }
    // A built site's folder follows the message on a line of its own.
    const bool built = report.outcome == BuildReport::Outcome::Built && !report.siteFolder.isEmpty();
    m_services.messages.information(
        report.messageTitle,
        built ? report.message + u'\n' + QDir::toNativeSeparators(report.siteFolder) : report.message);
}

QString MainWindow::unwritableOutputFolder(const QString& variation) const
{
    const SiteLocation site = siteLocationOf(outputFolder(), variation);
    // An invalid variation is not reported here; onOpenOutputFolder reports it.
    if (!site.valid)
        return {};
    // The output folder, or the nearest folder above it that exists when it is not there yet.
    QFileInfo folder(QFileInfo(site.folder).absolutePath());
    // Walks up to the nearest existing folder, stopping at the root or where a path is its own
    // parent. For a site in /home/u/out/site with no /home/u/out, /home/u is the one tested.
    while (!folder.exists() && !folder.isRoot() && folder.absoluteFilePath() != folder.absolutePath())
        folder = QFileInfo(folder.absolutePath());
    if (folder.isDir() && folder.isWritable())
        return {};
    // Names the folder the site would go in, not the ancestor that was tested.
    return QDir::toNativeSeparators(QFileInfo(site.folder).absolutePath());
}

void MainWindow::reportNotOpened(const QString& text, const QString& path)
{
    // The path is copied only when the user picks the copy button.
    if (m_services.messages.informationWithAction(sitetexts::kTitleError, text.arg(path),
                                                  mainwindowtexts::kCopyPath))
        m_services.clipboard.setText(path);
}

QString MainWindow::outputFolder() const
{
    // A site project builds into its own output folder.
    const QString project = m_projects ? m_projects->outputFolder() : QString();
    // An empty project folder, or no project controller yet, falls back to the window's own output
    // folder.
    return project.isEmpty() ? m_folders.output : project;
}

SiteLocation MainWindow::currentSite() const
{
    return siteLocationOf(outputFolder(), m_settingsPanel->settings().variation);
}

void MainWindow::onOpenOutputFolder()
{
    const QString variation = m_settingsPanel->settings().variation;
    const SiteLocation site = currentSite();
    if (!site.valid) {
        m_services.messages.information(sitetexts::kTitleError, sitetexts::kBadVariation.arg(variation));
        return;
    }
    // Without a site there is nothing to copy or back up yet: only say so.
    if (!QFileInfo(site.folder).isDir()) {
        m_services.messages.information(mainwindowtexts::kTitleInfo,
                                        mainwindowtexts::kNoSiteYet.arg(variation));
        return;
    }
    // The instructions are shown and dismissed before the folder window opens.
    m_services.messages.information(mainwindowtexts::kTitleImportant, mainwindowtexts::kOutputInstructions);
    // The trailing separator asks for the folder itself.
    const QString folder = QDir::toNativeSeparators(site.folder + u'/');
    if (!m_services.launcher.openFolderWindow(folder))
        reportNotOpened(mainwindowtexts::kCannotOpenFolder, folder);
}

void MainWindow::onOpenFolder(const QString& folder)
{
    if (!m_services.launcher.openFolderWindow(folder))
        reportNotOpened(mainwindowtexts::kCannotOpenFolder, folder);
}

void MainWindow::onChooseOutputFolder()
{
    const std::optional<QString> chosen =
        m_services.messages.existingFolder(mainwindowtexts::kChooseOutputFolderTitle, m_folders.output);
    // The folder of a running build stays until it ends.
    if (!chosen || chosen->isEmpty() || m_builds->isBusy())
        return;
    // A relative choice is resolved against the current directory and normalised.
    m_folders.output = QDir::cleanPath(QDir(*chosen).absolutePath());
    // The controller, the panel and the remembered setting all take the same cleaned path.
    m_builds->setOutputFolder(m_folders.output);
    m_buildPanel->setOutputFolder(QDir::toNativeSeparators(m_folders.output));
    if (m_settings)
        m_settings->setValue(kOutputFolderKey, m_folders.output);
    updatePreviewAvailable();
}

void MainWindow::onPreviewSite()
{
    const SiteLocation site = currentSite();
    // Nothing opens when the site is not built. Availability is refreshed either way, because the
    // site may have been removed since the button was enabled.
    if (site.isBuilt() &&
        !m_services.launcher.openAddress(QUrl::fromLocalFile(site.index).toString(QUrl::FullyEncoded)))
        reportNotOpened(mainwindowtexts::kCannotOpenPage, QDir::toNativeSeparators(site.index));
    updatePreviewAvailable();
}

// The site of the chosen variation goes to the project's destination; the destination a publish
// starts with is saved with the project, its password never.
void MainWindow::onPublishSite()
{
    if (!m_passwords)
        m_passwords = std::make_unique<KeychainPasswordStore>();
    PublishDialog dialog(m_services.messages, *m_passwords, currentSite().folder,
                         m_projects->publishDestination(), this);
    // The connection ends with the dialog, which lives on the stack until exec returns.
    connect(&dialog, &PublishDialog::destinationChosen, m_projects,
            &ProjectController::setPublishDestination);
    dialog.exec();
}

void MainWindow::updatePreviewAvailable()
{
    m_buildPanel->setPreviewAvailable(currentSite().isBuilt());
}

void MainWindow::onDemoRequested()
{
    if (isBusy())
        return;
    setBusy(true);
    m_demo->start();
}

void MainWindow::onDemoFinished()
{
    setBusy(false);
    m_services.messages.information(sitetexts::kTitleDone, demo::kDoneMessage);
}

void MainWindow::onInstructions()
{
    HelpWindow help(m_services.launcher, m_folders, this);
    help.exec();
}

VideoWindow* MainWindow::openVideoWindow(bool bulk)
{
    auto* window = new VideoWindow(
        m_services, bulk ? VideoWindow::Mode::Bulk : VideoWindow::Mode::Single, m_folders.programData,
        [this] { return m_articlePanel->articles().folder(); }, m_captionSources,
        RandomEngine::fromRandomDevice(), this);
    // The window deletes itself when closed; the QPointer m_videoWindow then becomes null, and the
    // next request makes a new window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &VideoWindow::articleSaved, this, &MainWindow::onArticleSaved);
    return window;
}

// One single-video window at a time, not modal: asking again for another slot only changes the
// slot its next save fills.
void MainWindow::onGetFromVideo(int slot)
{
    if (!m_videoWindow)
        m_videoWindow = openVideoWindow(false);
    m_videoWindow->setActiveSlot(slot);
    m_videoWindow->show();
    m_videoWindow->raise();
    m_videoWindow->activateWindow();
}

// The bulk import has the window to itself: it is modal, and a single-video window closes first.
void MainWindow::onBulkVideo()
{
    // The single-video window deletes itself on closing, which clears m_videoWindow.
    if (m_videoWindow)
        m_videoWindow->close();
    // The bulk window is not kept in a member; it deletes itself when closed.
    openVideoWindow(true)->show();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys that pressFocusedButton does not use go on to the base class.
    if (!pressFocusedButton(event))
        QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A running build ends first: its site is swapped in whole or not at all.
    if (m_builds->isBusy()) {
        // The close waits for onBuildFinished, which calls close() again.
        m_closeAfterBuild = true;
        m_band->setCaption(mainwindowtexts::kPleaseWaitClosing);
        event->ignore();
        return;
    }
    if (!m_projects->maybeSave()) {
        // A cancelled save clears the flag, so a build that ends later does not close the window.
        m_closeAfterBuild = false;
        event->ignore();
        return;
    }
    // The placement is saved only when the close goes ahead.
    WindowPlacement::save(this, u"mainWindow"_s);
    event->accept();
}

} // namespace morvane
