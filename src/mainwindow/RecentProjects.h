#pragma once

#include <QString>
#include <QStringList>

namespace morvane {

// The projects opened or saved last, newest first, and whether the window opens the last one on
// start; kept in the user's settings (QSettings).
class RecentProjects final {
public:
    static constexpr int kMaxCount = 8;

    QStringList files() const;
    // Puts `file` first.
    void add(const QString& file);
    void remove(const QString& file);
    void clear();

    // The project the window opens on start: the newest of the list, when that is switched on.
    QString startProject() const;
    bool openLastOnStart() const;
    void setOpenLastOnStart(bool open);
};

} // namespace morvane
