#include "platform/Services.h"
#include "workspace/DesktopLauncher.h"
#include "workspace/DialogMessages.h"
#include "workspace/EventLoopTiming.h"
#include "workspace/MainWindow.h"
#include "workspace/SystemClipboard.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Morvane"_s);
    QApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    QGuiApplication::setDesktopFileName(u"morvane"_s);

    morvane::DialogMessages messages;
    morvane::DesktopLauncher launcher;
    morvane::SystemClipboard clipboard;
    morvane::EventLoopTiming timing;
    morvane::MainWindow window({messages, launcher, clipboard, timing}, QApplication::applicationDirPath());
    window.show();
    return QApplication::exec();
}
