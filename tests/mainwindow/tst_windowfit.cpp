#include "WindowHarness.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// The room a window has on the screens it must fit, in logical pixels: the screen less a panel
// and the window's title bar and borders (about 60 pixels at 100%, and as much at 150%).
const QSize kSmallScreen(1024 - 16, 600 - 60);
const QSize kScaledScreen(1366 * 2 / 3 - 16, 768 * 2 / 3 - 60);

// What a user reads or works: every visible widget but the containers that only hold others.
bool isControl(const QWidget* widget)
{
    if (!widget->isVisible() || widget->objectName() == u"focusRing")
        return false;
    if (widget->inherits("QAbstractButton") || widget->inherits("QLineEdit") ||
        widget->inherits("QComboBox") || widget->inherits("QAbstractScrollArea") ||
        widget->inherits("QProgressBar"))
        return !widget->inherits("QScrollArea"); // a scroll area holds a panel
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return false;
}

// A control that is part of another (the viewport of a list, a combo box's line edit, a tab's
// label, the scroll bars of a view) is judged with it.
bool isInsideControl(const QWidget* widget)
{
    for (const QWidget* parent = widget->parentWidget(); parent && !parent->isWindow();
         parent = parent->parentWidget()) {
        if (isControl(parent))
            return true;
    }
    return false;
}

// The widget's rectangle in window coordinates, as far as its parents let it show.
QRect visibleRect(const QWidget* widget, QRect* whole = nullptr)
{
    const QWidget* window = widget->window();
    QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    if (whole)
        *whole = rect;
    for (const QWidget* parent = widget->parentWidget(); parent && parent != window;
         parent = parent->parentWidget())
        rect &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    return rect & window->rect();
}

QString describe(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const QString text = label ? label->text() : button ? button->text() : QString();
    return QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName() + u" \""_s +
           text.left(30) + u'"';
}

// Every visible control lies whole within the window and its frames, and none covers another.
QStringList layoutFaults(QWidget* window)
{
    QStringList faults;
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() == window && isControl(widget) && !isInsideControl(widget))
            controls.append(widget);
    }
    if (controls.size() < 5)
        faults.append(u"only %1 controls"_s.arg(controls.size()));
    for (QWidget* control : std::as_const(controls)) {
        QRect whole;
        const QRect shown = visibleRect(control, &whole);
        if (shown != whole)
            faults.append(describe(control) + u" cut off: %1,%2 %3x%4"_s.arg(whole.x())
                                                  .arg(whole.y())
                                                  .arg(whole.width())
                                                  .arg(whole.height()));
        if (control->width() < control->minimumSizeHint().width() / 2 ||
            control->height() < control->minimumSizeHint().height() - 2)
            faults.append(describe(control) +
                          u" squeezed to %1x%2"_s.arg(control->width()).arg(control->height()));
    }
    for (qsizetype a = 0; a < controls.size(); ++a) {
        for (qsizetype b = a + 1; b < controls.size(); ++b) {
            const QRect overlap = visibleRect(controls.at(a)) & visibleRect(controls.at(b));
            if (overlap.width() > 1 && overlap.height() > 1)
                faults.append(describe(controls.at(a)) + u" overlaps "_s + describe(controls.at(b)));
        }
    }
    return faults;
}

void settle()
{
    for (int n = 0; n < 3; ++n) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

} // namespace

// The windows laid out at the smallest sizes they must fit: a 1024 x 600 screen, and a 1366 x 768
// screen at 150% (the test runs a second time with QT_SCALE_FACTOR=1.5). Nothing may be cut off
// or lie over something else. With MORVANE_SCREENSHOTS naming a folder it also saves what it saw.
class WindowFitTest : public QObject {
    Q_OBJECT

private:
    void saveShot(QWidget* window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s);
        window->grab().save(QDir(folder).filePath(
            u"%1-%2x%3-%4.png"_s.arg(name).arg(window->width()).arg(window->height()).arg(scale)));
    }

private Q_SLOTS:
    void mainWindow_fitsSmallScreens_data()
    {
        QTest::addColumn<QSize>("room");
        QTest::newRow("1024x600") << kSmallScreen;
        QTest::newRow("1366x768 at 150%") << kScaledScreen;
        QTest::newRow("smallest") << QSize();
        QTest::newRow("1366x768") << QSize(1366 - 16, 768 - 60);
    }
    void mainWindow_fitsSmallScreens()
    {
        QFETCH(QSize, room);
        test::WindowHarness h;
        for (const QString& name : {u"a very long article name that goes on and on about depression.txt"_s,
                                    u"b.txt"_s, u"c.txt"_s, u"d.txt"_s, u"e.txt"_s})
            h.fixture.addArticle(name, "x");
        MainWindow& window = h.open();
        QVERIFY(window.minimumSize().width() <= kScaledScreen.width());
        QVERIFY(window.minimumSize().height() <= kScaledScreen.height());
        window.resize(room.isValid() ? room.boundedTo(QSize(1120, 680)) : window.minimumSize());
        h.chooseFolder(h.fixture.articles());
        h.fillSlots();
        for (int step = 0; step < 3; ++step) {
            QTest::mouseClick(h.button(u"stepTab"_s + QString::number(step)), Qt::LeftButton);
            settle();
            const QStringList faults = layoutFaults(&window);
            QVERIFY2(faults.isEmpty(), qPrintable(u"step %1: "_s.arg(step + 1) + faults.join(u"\n"_s)));
            saveShot(&window, u"step%1"_s.arg(step + 1));
        }
    }

    void videoWindows_fitSmallScreens_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<bool>("ytDlpMissing"); // the caption source's note line shows then
        for (const QString& button : {u"getFromVideoButton1"_s, u"bulkVideoButton"_s}) {
            for (const bool missing : {false, true}) {
                const char* note = missing ? " without yt-dlp" : "";
                QTest::addRow("%s 1024x600%s", qPrintable(button), note) << button << kSmallScreen << missing;
                QTest::addRow("%s 1366x768 at 150%%%s", qPrintable(button), note)
                    << button << kScaledScreen << missing;
                QTest::addRow("%s smallest%s", qPrintable(button), note) << button << QSize() << missing;
            }
        }
    }
    void videoWindows_fitSmallScreens()
    {
        QFETCH(QString, button);
        QFETCH(QSize, room);
        QFETCH(bool, ytDlpMissing);
        const QByteArray path = qgetenv("PATH");
        QTemporaryDir empty;
        if (ytDlpMissing)
            qputenv("PATH", empty.path().toLocal8Bit());
        const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
        test::WindowHarness h;
        h.open();
        QTest::mouseClick(h.button(button), Qt::LeftButton);
        QWidget* video = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == u"videoWindow" && top->isVisible())
                video = top;
        }
        QVERIFY(video);
        QVERIFY(video->minimumSize().width() <= kScaledScreen.width());
        QVERIFY(video->minimumSize().height() <= kScaledScreen.height());
        video->showNormal();
        video->resize(room.isValid() ? room : video->minimumSize());
        settle();
        const QStringList faults = layoutFaults(video);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
        if (ytDlpMissing)
            QVERIFY(video->findChild<QLabel*>(u"captionSourceNote"_s)->isVisible());
        saveShot(video, (button == u"bulkVideoButton" ? u"video-bulk"_s : u"video"_s) +
                            (ytDlpMissing ? u"-noytdlp"_s : QString()));
        video->close();
    }

    void helpWindow_fitsSmallScreens()
    {
        test::WindowHarness h;
        h.open();
        bool checked = false;
        QTimer::singleShot(0, h.window.get(), [&] {
            QWidget* help = QApplication::activeModalWidget();
            QVERIFY(help);
            for (const QSize room : {kSmallScreen, kScaledScreen, help->minimumSize()}) {
                QVERIFY(help->minimumSize().width() <= room.width() &&
                        help->minimumSize().height() <= room.height());
                help->resize(room.boundedTo(QSize(900, 640)));
                settle();
                // The texts scroll; what shows of them is whole and "Close" is in view.
                QWidget* close = help->findChild<QWidget*>(u"closeButton"_s);
                QRect whole;
                QCOMPARE(visibleRect(close, &whole), whole);
                saveShot(help, u"help"_s);
            }
            help->close();
            checked = true;
        });
        QTest::mouseClick(h.button(u"instructionsLink"_s), Qt::LeftButton);
        QVERIFY(checked);
    }
};

QTEST_MAIN(WindowFitTest)
#include "tst_windowfit.moc"
