/*
 * Starts the desktop program. It sets the names Qt uses for settings and desktop integration,
 * creates the service objects the main window uses for dialogs, launching, the clipboard and
 * timing, then runs the event loop until the program quits.
 */
#include "mainwindow/MainWindow.h"
#include "platform/Services.h"
#include "widgets/DesktopLauncher.h"
#include "widgets/DialogMessages.h"
#include "widgets/EventLoopTiming.h"
#include "widgets/SystemClipboard.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(u"Morvane"_s);
    QApplication::setApplicationName(u"Morvane"_s);
    QApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    QGuiApplication::setDesktopFileName(u"morvane"_s);

    morvane::DialogMessages messages;
    morvane::DesktopLauncher launcher;
    morvane::SystemClipboard clipboard;
    morvane::EventLoopTiming timing;
    // The window is declared after the four services, so C++ destroys it before them when main
    // returns.
    morvane::MainWindow window({messages, launcher, clipboard, timing}, QApplication::applicationDirPath());
    window.show();
    return QApplication::exec();
}
