// Takes the screenshots of the README: the main window on the built application folder with the
// sample site loaded, each step, and the video window, at the size they open on a 1366 x 768
// screen. Usage: morvane-screenshots FOLDER [APPLICATION_FOLDER] (run under Xvfb or with
// QT_QPA_PLATFORM=offscreen); the application folder defaults to the build's. MORVANE_SCREENSHOT_HOLD
// keeps the video window open that many milliseconds more, for a shot of the whole screen.

#include "mainwindow/MainWindow.h"
#include "platform/AppFolders.h"
#include "platform/UserSettings.h"
#include "support/FakeServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qCritical("usage: morvane-screenshots FOLDER");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QStandardPaths::setTestModeEnabled(true);
    morvane::UserSettings().clear();

    morvane::test::FakeServices fake;
    const QString applicationFolder =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(MORVANE_APP_DIR);
    morvane::MainWindow window(fake.services(), morvane::AppFolders::single(applicationFolder));
    window.resize(1120, 680);
    window.show();
    QTest::qWait(300);
    QTest::mouseClick(window.findChild<QAbstractButton*>(u"loadDemoButton"_s), Qt::LeftButton);
    QTest::qWait(1500);
    for (int step = 0; step < 3; ++step) {
        QTest::mouseClick(window.findChild<QAbstractButton*>(u"stepTab"_s + QString::number(step)),
                          Qt::LeftButton);
        QTest::qWait(200);
        window.grab().save(QDir(folder).filePath(u"step%1.png"_s.arg(step + 1)));
    }
    QTest::mouseClick(window.findChild<QAbstractButton*>(u"stepTab0"_s), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QAbstractButton*>(u"getFromVideoButton2"_s), Qt::LeftButton);
    QTest::qWait(300);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == u"videoWindow" && top->isVisible()) {
            top->showNormal();
            top->resize(980, 660);
            QTest::qWait(200);
            top->grab().save(QDir(folder).filePath(u"video.png"_s));
            QTest::qWait(qEnvironmentVariableIntValue("MORVANE_SCREENSHOT_HOLD"));
        }
    }
    return 0;
}
