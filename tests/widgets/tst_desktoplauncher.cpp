/*
 * Tests DesktopLauncher by registering this test object as the desktop URL handler for the file
 * and https schemes, so each open request lands in m_opened instead of a real file manager or
 * browser. init installs both handlers and empties the list before every test, and cleanup removes
 * them afterwards. The last test calls cleanup early to check that an open with no handler is
 * reported as failed.
 */
#include "widgets/DesktopLauncher.h"

#include <QDesktopServices>
#include <QUrl>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

class DesktopLauncherTest : public QObject {
    Q_OBJECT

public Q_SLOTS:
    // QDesktopServices invokes this by name through setUrlHandler, so it must stay a slot taking a
    // const QUrl&.
    void handle(const QUrl& url) { m_opened.append(url); }

private:
    QList<QUrl> m_opened;

private Q_SLOTS:
    void init()
    {
        m_opened.clear();
        QDesktopServices::setUrlHandler(u"file"_s, this, "handle");
        QDesktopServices::setUrlHandler(u"https"_s, this, "handle");
    }
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(u"file"_s);
        QDesktopServices::unsetUrlHandler(u"https"_s);
    }

    void openFolderWindow_passesThePathWhole_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << u"/tmp/app/output/template1/"_s;
        QTest::newRow("spaces and shell characters") << u"/tmp/my sites/a;b&c $(x)/"_s;
        QTest::newRow("hash and percent") << u"/tmp/50% #1"_s;
    }
    void openFolderWindow_passesThePathWhole()
    {
        QFETCH(QString, folder);
        QVERIFY(DesktopLauncher().openFolderWindow(folder));
        QCOMPARE(m_opened.size(), 1);
        // Getting the exact string back through toLocalFile shows that spaces, ';', '&', '$', '%'
        // and '#' stayed part of the path rather than being read as URL syntax.
        QCOMPARE(m_opened.first().toLocalFile(), folder);
    }

    void openAddress_opensTheAddress()
    {
        QVERIFY(DesktopLauncher().openAddress(u"https://example.org/help?topic=meta keywords"_s));
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().host(), u"example.org"_s);
        // FullyDecoded turns any percent-encoding of the space back into a plain space, so the
        // query compares as written.
        QCOMPARE(m_opened.first().query(QUrl::FullyDecoded), u"topic=meta keywords"_s);
    }

    void withoutAFileManagerOrBrowser_saysSo()
    {
        // The offscreen platform has no desktop services: nothing opens, and the caller hears it.
        cleanup();
        QVERIFY(!DesktopLauncher().openFolderWindow(u"/tmp"_s));
        QVERIFY(!DesktopLauncher().openAddress(u"https://example.org/"_s));
        QVERIFY(m_opened.isEmpty());
    }
};

QTEST_MAIN(DesktopLauncherTest)
#include "tst_desktoplauncher.moc"
