#include "platform/FolderOps.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

class FolderOpsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killFolder_removesWholeTree_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("plain path") << QString();
        QTest::newRow("trailing separator") << u"/"_s;
    }
    void killFolder_removesWholeTree()
    {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        const QString site = dir.filePath(u"site"_s);
        test::writeFile(site + u"/index.html"_s, "x");
        test::writeFile(site + u"/.hidden"_s, "x");
        test::writeFile(site + u"/a/b/c/deep.css"_s, "x");
        QDir().mkpath(site + u"/empty"_s);
        const QString readOnly = site + u"/a/locked.txt"_s;
        test::writeFile(readOnly, "x");
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
        QFile::setPermissions(site + u"/a/b"_s, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

        QString error;
        QVERIFY2(KillFolder(site + suffix, &error), qPrintable(error));
        QVERIFY(!QFileInfo::exists(site));
    }

    void killFolder_emptyFolderAndMissingFolder()
    {
        QTemporaryDir dir;
        const QString empty = dir.filePath(u"empty"_s);
        QDir().mkpath(empty);
        QVERIFY(KillFolder(empty));
        QVERIFY(!QFileInfo::exists(empty));
        QString error;
        QVERIFY(!KillFolder(dir.filePath(u"never-there"_s), &error));
        QVERIFY(!error.isEmpty());
    }

    void killFolder_removesLinksButNotWhatTheyPointTo()
    {
        QTemporaryDir dir;
        const QString outside = dir.filePath(u"user-files"_s);
        test::writeFile(outside + u"/precious.txt"_s, "keep me");
        const QString site = dir.filePath(u"site"_s);
        QDir().mkpath(site);
        QVERIFY(QFile::link(outside, site + u"/link-to-folder"_s));
        QVERIFY(QFile::link(outside + u"/precious.txt"_s, site + u"/link-to-file"_s));

        QVERIFY(KillFolder(site));
        QVERIFY(!QFileInfo::exists(site));
        QCOMPARE(test::readFile(outside + u"/precious.txt"_s), QByteArray("keep me"));
    }

    void killFolder_refusesAFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"file.txt"_s);
        test::writeFile(file, "x");
        QVERIFY(!KillFolder(file));
        QVERIFY(QFileInfo::exists(file));
    }

    void copyFolder_putsSourceUnderItsOwnNameAndMerges()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(u"templates/template1"_s);
        test::writeFile(source + u"/index.html"_s, "new index");
        test::writeFile(source + u"/assets/images/bg.jpg"_s, "image");
        const QString output = dir.filePath(u"output"_s);
        test::writeFile(output + u"/template1/index.html"_s, "old index");
        test::writeFile(output + u"/template1/extra.txt"_s, "kept");

        QVERIFY(CopyFolder(source + u"/"_s, output));
        QCOMPARE(test::filesBelow(output + u"/template1"_s),
                 (QStringList{u"assets/images/bg.jpg"_s, u"extra.txt"_s, u"index.html"_s}));
        QCOMPARE(test::readFile(output + u"/template1/index.html"_s), QByteArray("new index"));

        const QString fresh = dir.filePath(u"fresh/output"_s);
        QVERIFY(CopyFolder(source, fresh));
        QCOMPARE(test::filesBelow(fresh),
                 (QStringList{u"template1/assets/images/bg.jpg"_s, u"template1/index.html"_s}));
        QString error;
        QVERIFY(!CopyFolder(dir.filePath(u"missing"_s), output, &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(FolderOpsTest)
#include "tst_folderops.moc"
