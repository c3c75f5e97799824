/*
 * Tests how the program's folders are found. Program data is the executable's own folder unless a
 * bin folder sits beside share/morvane; user data comes from a given path, output goes below it,
 * and the app-folder and output options override these. Other tests check that a template set is
 * taken from the user's folder before the shipped one, that image folders list shipped before
 * user, and that makeUserFolder creates nested folders and reports a path it cannot create.
 */
#include "platform/AppFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

class AppFoldersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Paths in the table are relative to a temporary root; "" is no option given.
    void resolve_data()
    {
        // Folder of the executable, relative to the temporary root; the test creates it.
        QTest::addColumn<QString>("executable");
        // Only the usr/bin rows can set this, as the test creates usr/share/morvane.
        QTest::addColumn<bool>("installed"); // PREFIX/share/morvane exists beside PREFIX/bin
        QTest::addColumn<QString>("appFolder");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("programData");
        QTest::addColumn<QString>("userData");
        QTest::addColumn<QString>("sites");

        // Without share/morvane beside bin, program data is the executable's folder, and user data
        // is the home path passed in, with output below it.
        QTest::newRow("build tree") << u"build/dev/bin"_s << false << QString() << QString()
                                    << u"build/dev/bin"_s << u"home/share/morvane"_s
                                    << u"home/share/morvane/output"_s;
        QTest::newRow("installed prefix")
            << u"usr/bin"_s << true << QString() << QString() << u"usr/share/morvane"_s
            << u"home/share/morvane"_s << u"home/share/morvane/output"_s;
        // An output option replaces only the output folder; both data folders keep their defaults.
        QTest::newRow("installed, --output")
            << u"usr/bin"_s << true << QString() << u"sites"_s << u"usr/share/morvane"_s
            << u"home/share/morvane"_s << u"sites"_s;
        // An app folder replaces program data and user data, and output defaults to its output
        // subfolder.
        QTest::newRow("--app-folder holds everything")
            << u"usr/bin"_s << true << u"app"_s << QString() << u"app"_s << u"app"_s << u"app/output"_s;
        // resolveAppFolders must return the cleaned form: sites/../elsewhere is expected as
        // elsewhere.
        QTest::newRow("--app-folder with --output")
            << u"build/dev/bin"_s << false << u"app"_s << u"sites/../elsewhere"_s << u"app"_s << u"app"_s
            << u"elsewhere"_s;
    }
    void resolve()
    {
        QFETCH(QString, executable);
        QFETCH(bool, installed);
        QFETCH(QString, appFolder);
        QFETCH(QString, output);
        QFETCH(QString, programData);
        QFETCH(QString, userData);
        QFETCH(QString, sites);

        QTemporaryDir root;
        const QDir dir(root.path());
        QVERIFY(dir.mkpath(executable));
        if (installed)
            QVERIFY(dir.mkpath(u"usr/share/morvane"_s));
        // Keeps an empty option empty, so it still means no option given; any other option is made
        // absolute under the root.
        const auto at = [&](const QString& relative) {
            return relative.isEmpty() ? relative : dir.filePath(relative);
        };

        // The user data location is passed explicitly, inside the temporary root.
        const AppFolders folders = resolveAppFolders(
            dir.filePath(executable), dir.filePath(u"home/share/morvane"_s), {at(appFolder), at(output)});
        // Expected values are joined to the root and cleaned, so they match whatever form
        // resolveAppFolders returns.
        QCOMPARE(folders.programData, QDir::cleanPath(dir.filePath(programData)));
        QCOMPARE(folders.userData, QDir::cleanPath(dir.filePath(userData)));
        QCOMPARE(folders.output, QDir::cleanPath(dir.filePath(sites)));
    }

    // Only a folder named bin beside share/morvane is an installed program.
    void programData_needsBinBesideShare()
    {
        QTemporaryDir root;
        const QDir dir(root.path());
        // share/morvane exists, but the executable's folder is libexec, so it does not count as
        // installed.
        QVERIFY(dir.mkpath(u"opt/tools/share/morvane"_s));
        QVERIFY(dir.mkpath(u"opt/tools/libexec"_s));
        QCOMPARE(programDataFolder(dir.filePath(u"opt/tools/libexec"_s)),
                 dir.filePath(u"opt/tools/libexec"_s));
        // Once bin exists beside share, the same prefix resolves to share/morvane.
        QVERIFY(dir.mkpath(u"opt/tools/bin"_s));
        QCOMPARE(programDataFolder(dir.filePath(u"opt/tools/bin"_s)),
                 dir.filePath(u"opt/tools/share/morvane"_s));
    }

    void dataFolder_prefersTheUsersOwnSet()
    {
        QTemporaryDir root;
        const QDir dir(root.path());
        // Folders are given directly, without resolveAppFolders, so only the lookup order is
        // tested.
        const AppFolders folders{dir.filePath(u"shipped"_s), dir.filePath(u"user"_s), dir.filePath(u"out"_s)};
        QVERIFY(dir.mkpath(u"shipped/template1"_s));
        QVERIFY(dir.mkpath(u"shipped/template1_novideo"_s));
        QCOMPARE(folders.dataFolder(u"template1"_s), dir.filePath(u"shipped/template1"_s));
        QVERIFY(dir.mkpath(u"user/template1"_s));
        QCOMPARE(folders.dataFolder(u"template1"_s), dir.filePath(u"user/template1"_s));
        // Only template1 exists under user, so template1_novideo still comes from shipped.
        QCOMPARE(folders.dataFolder(u"template1_novideo"_s), dir.filePath(u"shipped/template1_novideo"_s));
        // A file of that name is no template set.
        QVERIFY(QFile(dir.filePath(u"user/template1_novideo"_s)).open(QIODevice::WriteOnly));
        QCOMPARE(folders.dataFolder(u"template1_novideo"_s), dir.filePath(u"shipped/template1_novideo"_s));
    }

    void imageFolders_shippedThenUsers()
    {
        // Image folders are listed shipped first, then the user's.
        const AppFolders split{u"/usr/share/morvane"_s, u"/home/ada/.local/share/morvane"_s, u"/out"_s};
        QCOMPARE(split.imageFolders(), (QStringList{u"/usr/share/morvane/appimages"_s,
                                                    u"/home/ada/.local/share/morvane/appimages"_s}));
        // With one folder for both, its images folder appears once, not twice.
        QCOMPARE(AppFolders::single(u"/app"_s).imageFolders(), QStringList{u"/app/appimages"_s});
    }

    void makeUserFolder_makesMissingFoldersAndSaysWhenItCannot()
    {
        QTemporaryDir root;
        const QString nested = QDir(root.path()).filePath(u"a/b/appimages"_s);
        QVERIFY(makeUserFolder(nested));
        QVERIFY(QFileInfo(nested).isDir());
        // A second call on a folder that already exists also succeeds.
        QVERIFY(makeUserFolder(nested));

        const QString file = QDir(root.path()).filePath(u"plain"_s);
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        QString error;
        // A path below a plain file cannot become a folder, so the call fails and fills the error.
        QVERIFY(!makeUserFolder(QDir(file).filePath(u"appimages"_s), &error));
        QVERIFY2(error.contains(u"cannot be created"_s), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(AppFoldersTest)
#include "tst_appfolders.moc"
