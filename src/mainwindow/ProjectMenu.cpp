/*
 * Builds the Project menu on top of a ProjectController: each action calls the controller, which
 * itself asks about unsaved changes and reports problems. The recent-projects submenu is rebuilt
 * from the controller's recent list each time it is about to open. The actions that would put
 * another project in the window are gathered in m_switching, so they can be turned off together.
 */
#include "mainwindow/ProjectMenu.h"

#include "mainwindow/ProjectController.h"
#include "mainwindow/ProjectTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>

using namespace Qt::StringLiterals;

namespace morvane {

ProjectMenu::ProjectMenu(ProjectController& projects, QWidget* parent)
    : QMenu(projecttexts::kMenu, parent), m_projects(projects),
      m_recent(new QMenu(projecttexts::kRecent, this))
{
    setObjectName(u"projectMenu"_s);
    // Adds an action with its object name, its shortcut parsed from text, and its handler
    // connected in this menu's context, then returns the action so the caller can keep it.
    auto add = [this](const QString& text, const QString& name, const QString& keys, auto handler) {
        QAction* action = addAction(text);
        action->setObjectName(name);
        action->setShortcut(QKeySequence(keys));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    m_switching.append(
        add(projecttexts::kNew, u"newProjectAction"_s, u"Ctrl+N"_s, [this] { m_projects.newProject(); }));
    m_switching.append(
        add(projecttexts::kOpen, u"openProjectAction"_s, u"Ctrl+O"_s, [this] { m_projects.open(); }));
    m_recent->setObjectName(u"recentProjectsMenu"_s);
    // addMenu returns the submenu's own action, so disabling it with the others turns off the
    // whole recent list.
    m_switching.append(addMenu(m_recent));
    addSeparator();
    // Save and Save As are not in m_switching, so they stay available while switching is off.
    add(projecttexts::kSave, u"saveProjectAction"_s, u"Ctrl+S"_s, [this] { m_projects.save(); });
    add(projecttexts::kSaveAs, u"saveProjectAsAction"_s, u"Ctrl+Shift+S"_s, [this] { m_projects.saveAs(); });
    addSeparator();
    QAction* openLast = addAction(projecttexts::kOpenLastOnStart);
    openLast->setObjectName(u"openLastOnStartAction"_s);
    openLast->setCheckable(true);
    openLast->setChecked(m_projects.recent().openLastOnStart());
    connect(openLast, &QAction::toggled, this,
            [this](bool on) { m_projects.recent().setOpenLastOnStart(on); });

    // The list is rebuilt on every opening, so it shows changes made since the last one; the call
    // below fills it once at construction.
    connect(m_recent, &QMenu::aboutToShow, this, &ProjectMenu::fillRecent);
    fillRecent();
}

void ProjectMenu::setSwitchingEnabled(bool enabled)
{
    for (QAction* action : std::as_const(m_switching))
        action->setEnabled(enabled);
}

void ProjectMenu::fillRecent()
{
    m_recent->clear();
    const QStringList files = m_projects.recent().files();
    for (int n = 0; n < files.size(); ++n) {
        const QString& file = files.at(n);
        // "&1 garden.morvane" with the folder beside it, so two projects of one name differ.
        QAction* action = m_recent->addAction(
            u"&%1 %2  (%3)"_s.arg(QString::number(n + 1), QFileInfo(file).fileName().replace(u'&', u"&&"_s),
                                  QDir::toNativeSeparators(QFileInfo(file).path())));
        action->setData(file);
        connect(action, &QAction::triggered, this, [this, file] {
            // The entry is dropped only when opening failed and the file is gone, so an existing
            // but unreadable file, or a cancelled save question, keeps it on the list.
            if (!m_projects.openFile(file) && !QFileInfo::exists(file))
                m_projects.recent().remove(file);
        });
    }
    // An empty list shows one disabled placeholder and no Clear action.
    if (files.isEmpty()) {
        m_recent->addAction(projecttexts::kNoRecent)->setEnabled(false);
        return;
    }
    m_recent->addSeparator();
    connect(m_recent->addAction(projecttexts::kClearRecent), &QAction::triggered, this,
            [this] { m_projects.recent().clear(); });
}

} // namespace morvane
