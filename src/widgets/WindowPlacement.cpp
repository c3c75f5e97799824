#include "widgets/WindowPlacement.h"

#include "platform/UserSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace morvane::WindowPlacement {
namespace {

QString settingsKey(const QString& key)
{
    return u"windows/"_s + key + u"/geometry"_s;
}

} // namespace

void restore(QWidget* window, const QString& key, QSize preferred)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), preferred);
    const QByteArray saved = UserSettings().value(settingsKey(key)).toByteArray();
    if (!saved.isEmpty() && window->restoreGeometry(saved)) {
        // A geometry from a larger screen shrinks to this one.
        if (window->width() > available.width() || window->height() > available.height())
            window->resize(window->size().boundedTo(available.size()).expandedTo(window->minimumSize()));
        return;
    }
    // The frame (title bar, borders) is not known before the window is shown: leave room for it.
    const QSize room = available.size() - QSize(16, 48);
    const QSize size =
        preferred.expandedTo(window->minimumSize()).boundedTo(room).expandedTo(window->minimumSize());
    window->resize(size);
    window->move(available.center() - QPoint(size.width() / 2, (size.height() + 32) / 2));
}

void save(const QWidget* window, const QString& key)
{
    UserSettings().setValue(settingsKey(key), window->saveGeometry());
}

} // namespace morvane::WindowPlacement
