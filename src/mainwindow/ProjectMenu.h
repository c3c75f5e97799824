#pragma once

#include <QMenu>

namespace morvane {

class ProjectController;

// The "Project" menu: New, Open..., Save, Save As... with their usual shortcuts, the recent
// projects and whether the last one opens on start.
class ProjectMenu final : public QMenu {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProjectMenu)

public:
    ProjectMenu(ProjectController& projects, QWidget* parent = nullptr);

    // New, Open... and the recent projects, which put another project in the window, are off while
    // a build or the demo loader works on the one shown.
    void setSwitchingEnabled(bool enabled);

private:
    void fillRecent();

    ProjectController& m_projects;
    QMenu* m_recent;
    QList<QAction*> m_switching;
};

} // namespace morvane
