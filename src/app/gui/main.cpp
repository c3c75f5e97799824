#include "mainwindow/MainWindow.h"
#include "platform/AppFolders.h"
#include "platform/Services.h"
#include "platform/UserSettings.h"
#include "widgets/DesktopLauncher.h"
#include "widgets/DialogMessages.h"
#include "widgets/EventLoopTiming.h"
#include "widgets/SystemClipboard.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The user's data folder is ~/.local/share/morvane on Linux, shared with morvane-cli.
    QApplication::setApplicationName(u"morvane"_s);
    QApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    QGuiApplication::setDesktopFileName(u"morvane"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Builds static mini sites from folders of plain-text articles."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption appFolder{
        u"app-folder"_s, u"One writable folder holding the program data and the sites (in DIR/output)."_s,
        u"DIR"_s};
    const QCommandLineOption output{u"output"_s, u"Folder the sites go into, as OUTPUT/template<V>."_s,
                                    u"OUTPUT"_s};
    parser.addOptions({appFolder, output});
    parser.process(app);

    const morvane::FolderOptions options{parser.value(appFolder), parser.value(output)};
    const morvane::AppFolders folders = morvane::resolveAppFolders(
        QApplication::applicationDirPath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        options);
    // The output folder chosen in Step 3 is remembered, unless the command line chose the folders.
    morvane::UserSettings settings;
    const bool scripted = !options.appFolder.isEmpty() || !options.output.isEmpty();

    morvane::DialogMessages messages;
    morvane::DesktopLauncher launcher;
    morvane::SystemClipboard clipboard;
    morvane::EventLoopTiming timing;
    morvane::MainWindow window({messages, launcher, clipboard, timing}, folders,
                               scripted ? nullptr : &settings);
    window.show();
    return QApplication::exec();
}
