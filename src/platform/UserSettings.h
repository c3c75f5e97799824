#pragma once

#include <QSettings>

namespace morvane {

// The user's settings file, shared by both programs and every window: ~/.config/morvane/morvane.ini
// on Linux.
class UserSettings final : public QSettings {
public:
    UserSettings()
        : QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("morvane"),
                    QStringLiteral("morvane"))
    {
    }
};

} // namespace morvane
