/*
 * Keeps the recent project list and the open-last switch in the user's settings, reading and
 * writing them on every call, so the object holds no state of its own.
 */
#include "mainwindow/RecentProjects.h"

#include "platform/UserSettings.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

const QString kRecentKey = u"projects/recent"_s;
const QString kOpenLastKey = u"projects/openLastOnStart"_s;

} // namespace

QStringList RecentProjects::files() const
{
    return UserSettings().value(kRecentKey).toStringList();
}

void RecentProjects::add(const QString& file)
{
    // Absolute paths let removeAll find the same project whichever relative path reached it;
    // removing before prepending moves an existing entry to the front, and mid trims to the newest
    // kMaxCount.
    const QString absolute = QFileInfo(file).absoluteFilePath();
    QStringList list = files();
    list.removeAll(absolute);
    list.prepend(absolute);
    UserSettings().setValue(kRecentKey, list.mid(0, kMaxCount));
}

void RecentProjects::remove(const QString& file)
{
    QStringList list = files();
    list.removeAll(QFileInfo(file).absoluteFilePath());
    UserSettings().setValue(kRecentKey, list);
}

void RecentProjects::clear()
{
    UserSettings().remove(kRecentKey);
}

QString RecentProjects::startProject() const
{
    // value(0) gives an empty string when the list is empty.
    return openLastOnStart() ? files().value(0) : QString();
}

bool RecentProjects::openLastOnStart() const
{
    // On unless the user has switched it off.
    return UserSettings().value(kOpenLastKey, true).toBool();
}

void RecentProjects::setOpenLastOnStart(bool open)
{
    UserSettings().setValue(kOpenLastKey, open);
}

} // namespace morvane
