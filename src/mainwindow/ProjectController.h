#pragma once

#include "mainwindow/RecentProjects.h"
#include "model/SiteProject.h"

#include <QJsonObject>
#include <QObject>
#include <functional>

class QWidget;

namespace morvane {

class ArticlePanel;
class BuildPanel;
class Messages;
class SettingsPanel;

// The window's site project: which file it is, whether the window shows changes not saved yet
// (the window title says so with "*"), and New, Open, Save and Save As. Opening a project puts it
// into the three steps; saving reads them back. Unsaved changes are never dropped without asking.
class ProjectController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProjectController)

public:
    // The panels a project is shown in; `readInput` reads them as a build takes them.
    struct Parts {
        ArticlePanel& articles;
        SettingsPanel& settings;
        BuildPanel& build;
        std::function<BuildInput()> readInput;
    };

    // `window` gets the project's name in its title; its title as it stands is kept after the name.
    ProjectController(Messages& messages, QString applicationFolder, Parts parts, QWidget* window);

    // The project file; empty for a project not saved yet.
    const QString& fileName() const { return m_file; }
    QString displayName() const;
    bool isModified() const { return m_modified; }
    // Where this project's sites are built; empty for a project not saved yet (the program's own
    // output folder).
    QString outputFolder() const;
    std::optional<std::uint64_t> seed() const { return m_project.seed; }
    QString publishDestination() const { return m_project.publishDestination; }
    void setPublishDestination(const QString& destination);
    RecentProjects& recent() { return m_recent; }

    // On start: the last project when the setting says so and it opens, otherwise a new one.
    void openAtStart();
    // Each returns false when nothing changed: the user cancelled, or the file could not be used
    // (the message has been shown).
    bool newProject();
    bool open();
    bool openFile(const QString& file);
    bool save();
    bool saveAs();
    // Asks whether to save changes that are not saved yet; false when the user cancels.
    bool maybeSave();

Q_SIGNALS:
    // Another project is shown, or the project got a new file name.
    void projectChanged();

private:
    SiteProject current() const;
    void show(const SiteProject& project);
    void setProject(SiteProject project, const QString& file);
    bool writeTo(const QString& file, SiteProject project);
    QJsonObject stateOf(const SiteProject& project) const;
    void onContentChanged();
    void updateTitle();

    Messages& m_messages;
    QString m_applicationFolder;
    Parts m_parts;
    QWidget* m_window;
    QString m_baseTitle;
    RecentProjects m_recent;
    SiteProject m_project;
    QString m_file;
    QJsonObject m_savedState; // the window's state when the project was opened or saved
    bool m_modified = false;
    bool m_showing = false;
};

} // namespace morvane
