/*
 * Tests DialogMessages, whose calls show a modal QMessageBox and return only after it closes.
 * Before each call, answerNextDialog queues a zero-delay timer that runs inside the dialog's event
 * loop. The timer finds the active modal box, lets an optional callback inspect it, then clicks
 * the button whose visible caption matches. Each dialog call therefore needs one answerNextDialog
 * queued just before it.
 */
#include "widgets/DialogMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// While the next dialog is open: looks at it, then presses the button with `caption`.
void answerNextDialog(const QString& caption, std::function<void(QMessageBox*)> look = {})
{
    // A zero timer fires only once an event loop runs, and the first one to run is the dialog's
    // own modal loop, so the box already exists.
    QTimer::singleShot(0, qApp, [caption, look] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        if (look)
            look(box);
        for (QAbstractButton* button : box->buttons()) {
            // Captions may carry mnemonic markers, so "&OK" is compared as "OK".
            if (button->text().remove(u'&') == caption) {
                button->click();
                return;
            }
        }
        QFAIL(qPrintable(u"no button "_s + caption));
    });
}

} // namespace

class DialogMessagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void informationWithAction_tellsWhichButton()
    {
        DialogMessages messages;
        answerNextDialog(u"Copy Path"_s);
        QVERIFY(messages.informationWithAction(u"Error"_s, u"Not opened"_s, u"Copy Path"_s));
        answerNextDialog(u"OK"_s);
        QVERIFY(!messages.informationWithAction(u"Error"_s, u"Not opened"_s, u"Copy Path"_s));
    }

    void confirm_goesOnOnlyWhenAsked()
    {
        DialogMessages messages;
        answerNextDialog(u"Build Anyway"_s);
        QVERIFY(messages.confirm(u"Check"_s, u"Odd"_s, u"Build Anyway"_s, u"Go Back"_s));
        answerNextDialog(u"Go Back"_s);
        QVERIFY(!messages.confirm(u"Check"_s, u"Odd"_s, u"Build Anyway"_s, u"Go Back"_s));
    }

    void longPaths_wrapInsideTheDialog()
    {
        DialogMessages messages;
        // Twelve 24-character segments give 288 characters with no spaces, so the text cannot wrap
        // at word boundaries.
        const QString path = u"/home/someone/"_s + QString(u"a-very-long-folder-name_"_s).repeated(12) +
                             u"/output/template1/index.html"_s;
        int width = 0;
        QString shown;
        answerNextDialog(u"OK"_s, [&](QMessageBox* box) {
            width = box->width();
            shown = box->text();
        });
        messages.information(u"Error"_s, u"It is here:\n"_s + path);
        QVERIFY2(width > 0 && width <= QGuiApplication::primaryScreen()->availableGeometry().width(),
                 qPrintable(QString::number(width)));
        // A box narrower than the path's one-line advance means the path was broken across lines
        // instead of stretching the dialog.
        QVERIFY(width < QFontMetrics(QApplication::font()).horizontalAdvance(path));
        // Only invisible break opportunities were added: the text reads the same.
        QCOMPARE(shown.remove(QChar(0x200B)), u"It is here:\n"_s + path);
    }
};

QTEST_MAIN(DialogMessagesTest)
#include "tst_dialogmessages.moc"
