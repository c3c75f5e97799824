#pragma once

#include "platform/AppFolders.h"

#include <QDialog>

namespace morvane {

class Launcher;

// "Quick Instructions": static answers to a new user's questions, with a link to an article on
// the keywords meta tag, and where the user's own templates and images go. The main window shows it
// modally.
class HelpWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpWindow)

public:
    HelpWindow(Launcher& launcher, const AppFolders& folders, QWidget* parent = nullptr);
};

} // namespace morvane
