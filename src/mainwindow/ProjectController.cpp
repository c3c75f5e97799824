/*
 * Keeps the window's site project: the project data, its file path, and a JSON snapshot of the
 * state when it was last opened or saved. Opening or creating a project goes through maybeSave,
 * then setProject, which fills the panels in show while m_showing mutes their change signals, then
 * takes the snapshot from what the panels read back. Saving goes through writeTo, which stores the
 * file, takes the new snapshot and adds the file to the recent list. Every panel change reruns
 * onContentChanged, which compares a fresh snapshot with the saved one and puts the result in the
 * window title.
 */
#include "mainwindow/ProjectController.h"

#include "mainwindow/ArticlePanel.h"
#include "mainwindow/BuildPanel.h"
#include "mainwindow/ProjectTexts.h"
#include "mainwindow/SettingsPanel.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace morvane {

// The window's title at construction becomes m_baseTitle, so it must already be set; the window is
// also the QObject parent, so the controller is destroyed with it.
ProjectController::ProjectController(Messages& messages, QString applicationFolder, Parts parts,
                                     QWidget* window)
    : QObject(window), m_messages(messages), m_applicationFolder(std::move(applicationFolder)),
      m_parts(std::move(parts)), m_window(window), m_baseTitle(window->windowTitle())
{
    // Every panel's edits funnel into the same comparison; signals fired while show fills the
    // panels are ignored through m_showing.
    connect(&m_parts.articles, &ArticlePanel::contentChanged, this, &ProjectController::onContentChanged);
    connect(&m_parts.settings, &SettingsPanel::contentChanged, this, &ProjectController::onContentChanged);
    connect(&m_parts.build, &BuildPanel::contentChanged, this, &ProjectController::onContentChanged);
}

QString ProjectController::displayName() const
{
    return m_file.isEmpty() ? projecttexts::kUntitled : projectName(m_file);
}

QString ProjectController::outputFolder() const
{
    // Empty for an unsaved project; otherwise SiteProject::outputFolderFor chooses the folder from
    // the project's file path.
    return m_file.isEmpty() ? QString() : m_project.outputFolderFor(m_file);
}

void ProjectController::setPublishDestination(const QString& destination)
{
    m_project.publishDestination = destination;
    // The project is compared again at once, so the title's modified mark follows the new
    // destination.
    onContentChanged();
}

void ProjectController::openAtStart()
{
    // An empty path means no project is to be reopened, and the window starts as a new one.
    const QString last = m_recent.startProject();
    SiteProject project;
    QString error;
    if (!last.isEmpty()) {
        if (SiteProject::load(last, project, &error)) {
            setProject(std::move(project), last);
            return;
        }
        // When loading fails, the error is shown and the code falls through, so the window starts
        // as a new project with whatever the panels already hold.
        m_messages.information(projecttexts::kTitleProblem, projecttexts::kLastProjectFailed.arg(error));
    }
    // The window starts as a new project.
    m_savedState = stateOf(current());
    onContentChanged();
}

bool ProjectController::newProject()
{
    // Asked first: if the user cancels the save question, nothing changes and the caller gets
    // false.
    if (!maybeSave())
        return false;
    SiteProject project;
    // A new project has empty slots, default settings, and the application folder as its article
    // folder.
    project.input = BuildInput{FeaturedSlots(), SiteSettings::defaults(m_applicationFolder),
                               ArticleFolder(m_applicationFolder)};
    setProject(std::move(project), {});
    return true;
}

bool ProjectController::open()
{
    // The dialog starts in Documents for an unsaved project, otherwise in the folder of the
    // current file.
    const QString start = m_file.isEmpty()
                              ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                              : QFileInfo(m_file).path();
    const std::optional<QString> file =
        m_messages.openFileName(projecttexts::kOpenTitle, start, projecttexts::kFileFilter);
    // A cancelled dialog gives no file and false, and openFile is never called.
    return file && openFile(*file);
}

bool ProjectController::openFile(const QString& file)
{
    SiteProject project;
    QString error;
    // Loading comes before the save question, so a file that cannot be read leaves the current
    // project and its unsaved changes untouched, with no question asked.
    if (!SiteProject::load(file, project, &error)) {
        m_messages.information(projecttexts::kTitleProblem, error);
        return false;
    }
    if (!maybeSave())
        return false;
    setProject(std::move(project), file);
    return true;
}

bool ProjectController::save()
{
    // An unsaved project has no file name yet, so it goes through Save As to get one.
    return m_file.isEmpty() ? saveAs() : writeTo(m_file, current());
}

bool ProjectController::saveAs()
{
    const QString start = m_file.isEmpty()
                              ? QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                    .filePath(projecttexts::kUntitled + SiteProject::kExtension)
                              : m_file;
    std::optional<QString> file =
        m_messages.saveFileName(projecttexts::kSaveTitle, start, projecttexts::kFileFilter);
    if (!file)
        return false;
    // A name without the extension gets it appended: "garden" becomes "garden" followed by
    // SiteProject::kExtension.
    if (!file->endsWith(SiteProject::kExtension))
        *file += SiteProject::kExtension;
    SiteProject project = current();
    // A project saved under a new name builds into its own folder, never into the old one's.
    project.outputFolder.clear();
    return writeTo(*file, std::move(project));
}

bool ProjectController::maybeSave()
{
    if (!m_modified)
        return true;
    switch (m_messages.askToSave(projecttexts::kSaveChangesTitle,
                                 projecttexts::kSaveChanges.arg(displayName()))) {
    case Messages::SaveChoice::Save:
        // Returns save()'s own result, so a failed save, or a cancelled Save As within it, also
        // stops the caller.
        return save();
    case Messages::SaveChoice::Discard:
        return true;
    case Messages::SaveChoice::Cancel:
        break;
    }
    return false;
}

SiteProject ProjectController::current() const
{
    // Starts from m_project, so the seed, output folder and publish destination come from it,
    // while the build input is what the panels hold now.
    SiteProject project = m_project;
    project.input = m_parts.readInput();
    return project;
}

bool ProjectController::writeTo(const QString& file, SiteProject project)
{
    QString error;
    if (!project.save(file, &error)) {
        m_messages.information(projecttexts::kTitleProblem, error);
        return false;
    }
    // Compared as absolute paths and before m_file is overwritten, so a relative and an absolute
    // form of the same file count as one name.
    const bool renamed = QFileInfo(file).absoluteFilePath() != QFileInfo(m_file).absoluteFilePath();
    m_project = std::move(project);
    m_file = QFileInfo(file).absoluteFilePath();
    // m_file is already the new path here, so the snapshot is made against the same path that
    // later comparisons in stateOf use.
    m_savedState = stateOf(m_project);
    m_recent.add(m_file);
    onContentChanged();
    // A plain save under the same name does not count as another project, so projectChanged fires
    // only when the path changes.
    if (renamed)
        Q_EMIT projectChanged();
    return true;
}

void ProjectController::setProject(SiteProject project, const QString& file)
{
    m_project = std::move(project);
    // Stored as an absolute path, so the recent list and the rename check in writeTo see a single
    // form of it.
    m_file = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    // The panels are filled before the snapshot, so the snapshot is what they read back, not the
    // loaded data itself.
    show(m_project);
    // What the window shows of the project is the saved state: a background that is not in the
    // window's image list, say, is not a change.
    m_savedState = stateOf(current());
    if (!m_file.isEmpty())
        m_recent.add(m_file);
    onContentChanged();
    Q_EMIT projectChanged();
}

void ProjectController::show(const SiteProject& project)
{
    // Without this flag, each setter below would fire contentChanged and compare half-filled
    // panels against a stale snapshot; it is cleared again at the end.
    m_showing = true;
    const SiteSettings& settings = project.input.settings;
    // A project without an article folder is shown with the application folder instead.
    m_parts.articles.setArticleFolder(
        project.input.articles.folder().isEmpty() ? m_applicationFolder : project.input.articles.folder());
    m_parts.articles.setSlots(project.input.slots);
    m_parts.settings.setTexts(settings);
    m_parts.settings.setVariation(settings.variation);
    m_parts.settings.selectBackground(settings.backgroundFile);
    m_parts.build.setRewriteArticles(settings.rewriteArticles);
    m_showing = false;
}

QJsonObject ProjectController::stateOf(const SiteProject& project) const
{
    // Compared as the file would hold it; an unsaved project as if it were saved beside the program.
    return project.toJson(m_file.isEmpty() ? QDir(m_applicationFolder).filePath(projecttexts::kUntitled)
                                           : m_file);
}

void ProjectController::onContentChanged()
{
    if (m_showing)
        return;
    // The flag is a real comparison, not a sticky mark: editing a field back to its saved value
    // clears it again.
    m_modified = stateOf(current()) != m_savedState;
    updateTitle();
}

void ProjectController::updateTitle()
{
    // "[*]" is Qt's marker that setWindowModified shows as "*" or hides; an unsaved, edited
    // project shows as "Untitled* - " followed by the base title.
    m_window->setWindowTitle(displayName() + u"[*] - "_s + m_baseTitle);
    m_window->setWindowModified(m_modified);
}

} // namespace morvane
