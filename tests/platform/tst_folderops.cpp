/*
 * Tests the folder operations removeFolderTree, copyFolder and swapFolders, and the two-step
 * fallback of the swap. Each test builds a tree under a temporary folder, runs one operation and
 * checks what is left on disk. Removal must delete hidden, deep, read-only and many-file trees,
 * remove links without following them, never change the mode of a hard-linked file, and leave
 * mounted file systems alone. Copying merges into an existing copy and gives writable results;
 * swapping must never lose the old site.
 */
#include "platform/FolderOps.h"
#include "platform/FolderOpsInternal.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// The mode bits of a file, without the "User" flags, which say what the running user may do (and
// root may do anything).
QFileDevice::Permissions modeOf(const QString& path)
{
    // Masking out the User flags gives the same result whether the test runs as root or not.
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

class FolderOpsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killFolder_removesWholeTree_data()
    {
        // Removal must accept the path with or without a trailing separator.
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
        for (int n = 0; n < 300; ++n) // a folder of many files is emptied by more than one thread
            test::writeFile(site + u"/pages/page-%1.html"_s.arg(n), "x");
        // An empty subfolder must be removed too.
        QDir().mkpath(site + u"/empty"_s);
        const QString readOnly = site + u"/a/locked.txt"_s;
        test::writeFile(readOnly, "x");
        // A read-only file must still be removed.
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
        // a/b can be read and entered but not written, so the removal must still empty a folder
        // the user cannot write to.
        QFile::setPermissions(site + u"/a/b"_s, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

        QString error;
        QVERIFY2(removeFolderTree(site + suffix, &error), qPrintable(error));
        QVERIFY(!QFileInfo::exists(site));
    }

    void killFolder_emptyFolderAndMissingFolder()
    {
        QTemporaryDir dir;
        const QString empty = dir.filePath(u"empty"_s);
        QDir().mkpath(empty);
        // An empty folder is removed like any other.
        QVERIFY(removeFolderTree(empty));
        QVERIFY(!QFileInfo::exists(empty));
        QString error;
        // A missing folder is a failure with a message, not a silent success.
        QVERIFY(!removeFolderTree(dir.filePath(u"never-there"_s), &error));
        QVERIFY(!error.isEmpty());
    }

    void killFolder_removesLinksButNotWhatTheyPointTo()
    {
        QTemporaryDir dir;
        const QString outside = dir.filePath(u"user-files"_s);
        test::writeFile(outside + u"/precious.txt"_s, "keep me");
        const QString site = dir.filePath(u"site"_s);
        QDir().mkpath(site);
        // Both links point outside the tree; removal must delete the links and leave their
        // targets.
        QVERIFY(QFile::link(outside, site + u"/link-to-folder"_s));
        QVERIFY(QFile::link(outside + u"/precious.txt"_s, site + u"/link-to-file"_s));

        QVERIFY(removeFolderTree(site));
        QVERIFY(!QFileInfo::exists(site));
        QCOMPARE(test::readFile(outside + u"/precious.txt"_s), QByteArray("keep me"));
    }

    // A hard link reaches outside the tree: removing the tree's name of a read-only file must leave
    // the file's mode as it was.
    void killFolder_neverChangesAFilesMode()
    {
        QTemporaryDir dir;
        const QString site = dir.filePath(u"site"_s);
        const QString inside = site + u"/locked.txt"_s;
        test::writeFile(inside, "x");
        const QString outside = dir.filePath(u"outside.txt"_s);
        // A second name for the same file outside the tree: a mode change through either name
        // shows through both, so any permission change made while removing would be seen.
        QVERIFY(::link(QFile::encodeName(inside).constData(), QFile::encodeName(outside).constData()) == 0);
        const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(outside, readOnly));

        QVERIFY(removeFolderTree(site));
        QVERIFY(!QFileInfo::exists(site));
        // modeOf ignores the User flags, so this holds under root too.
        QCOMPARE(modeOf(outside), readOnly);
    }

    // Another file system (or a bind mount) inside the tree is never entered: its files stay, the
    // rest goes, and the removal says what it left.
    void killFolder_leavesMountedFileSystems_data()
    {
        QTest::addColumn<QStringList>("mountArguments"); // "%1" stands for the mount point
        QTest::newRow("other file system") << QStringList{u"-t"_s, u"tmpfs"_s, u"tmpfs"_s, u"%1"_s};
        // %2 is the user folder bound onto the mount point, so anything deleted through the mount
        // would vanish from the user folder.
        QTest::newRow("bind mount of the same file system") << QStringList{u"--bind"_s, u"%2"_s, u"%1"_s};
    }
    void killFolder_leavesMountedFileSystems()
    {
        QFETCH(QStringList, mountArguments);
        QTemporaryDir dir;
        const QString site = dir.filePath(u"site"_s);
        const QString media = site + u"/media"_s;
        const QString userFolder = dir.filePath(u"user"_s);
        test::writeFile(site + u"/index.html"_s, "x");
        QDir().mkpath(media);
        QDir().mkpath(userFolder);
        for (QString& argument : mountArguments)
            argument.replace(u"%1"_s, media).replace(u"%2"_s, userFolder);
        // Mounting needs privileges; without them the test is skipped, not failed.
        if (QProcess::execute(u"mount"_s, mountArguments) != 0)
            QSKIP("mounting needs root and a mount command");
        // The guard unmounts on every exit, including a failed check, so the temporary folder can
        // be deleted afterwards.
        auto unmount = qScopeGuard([&] { QProcess::execute(u"umount"_s, {media}); });
        test::writeFile(media + u"/photo.jpg"_s, "precious");

        QString error;
        // Removal reports failure because the mount point and its files stay, yet it still removes
        // the rest, such as index.html.
        QVERIFY(!removeFolderTree(site, &error));
        QVERIFY2(error.contains(u"mounted"_s), qPrintable(error));
        QCOMPARE(test::readFile(media + u"/photo.jpg"_s), QByteArray("precious"));
        QVERIFY(!QFileInfo::exists(site + u"/index.html"_s));
    }

    void killFolder_refusesAFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"file.txt"_s);
        test::writeFile(file, "x");
        // removeFolderTree refuses a plain file and leaves it in place.
        QVERIFY(!removeFolderTree(file));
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

        // The source is copied under its own name into output even with a trailing separator;
        // files already there stay, as extra.txt does, and files of the same name are overwritten.
        QVERIFY(copyFolder(source + u"/"_s, output));
        QCOMPARE(test::filesBelow(output + u"/template1"_s),
                 (QStringList{u"assets/images/bg.jpg"_s, u"extra.txt"_s, u"index.html"_s}));
        QCOMPARE(test::readFile(output + u"/template1/index.html"_s), QByteArray("new index"));

        const QString fresh = dir.filePath(u"fresh/output"_s);
        // The destination and its parent do not exist yet; copyFolder creates them.
        QVERIFY(copyFolder(source, fresh));
        QCOMPARE(test::filesBelow(fresh),
                 (QStringList{u"template1/assets/images/bg.jpg"_s, u"template1/index.html"_s}));
        QString error;
        // A missing source fails with a message.
        QVERIFY(!copyFolder(dir.filePath(u"missing"_s), output, &error));
        QVERIFY(!error.isEmpty());
    }

    // A read-only template set gives a copy the user can write into.
    void copyFolder_copyIsWritable()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(u"template1"_s);
        test::writeFile(source + u"/assets/style.css"_s, "css");
        const QFileDevice::Permissions readOnlyFile = QFileDevice::ReadOwner;
        const QFileDevice::Permissions readOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        QVERIFY(QFile::setPermissions(source + u"/assets/style.css"_s, readOnlyFile));
        QVERIFY(QFile::setPermissions(source + u"/assets"_s, readOnlyFolder));
        QVERIFY(QFile::setPermissions(source, readOnlyFolder));
        // Gives back write permission on the source folders, so the temporary folder can be
        // deleted at the end.
        auto restore = qScopeGuard([&] {
            QFile::setPermissions(source, readOnlyFolder | QFileDevice::WriteOwner);
            QFile::setPermissions(source + u"/assets"_s, readOnlyFolder | QFileDevice::WriteOwner);
        });

        const QString output = dir.filePath(u"output"_s);
        QVERIFY(copyFolder(source, output));
        for (const QString& copied : {u"template1"_s, u"template1/assets"_s, u"template1/assets/style.css"_s})
            QVERIFY2(modeOf(output + u'/' + copied) & QFileDevice::WriteOwner, qPrintable(copied));
        // Copying must not change the source's read-only mode.
        QCOMPARE(modeOf(source + u"/assets/style.css"_s), readOnlyFile);
    }

    void swapFolders_exchangesOrRenames()
    {
        QTemporaryDir dir;
        const QString site = dir.filePath(u"site"_s);
        const QString staged = dir.filePath(u"staged"_s);
        const QString previous = dir.filePath(u"previous"_s);
        test::writeFile(staged + u"/index.html"_s, "new");
        // With no site yet, the staged folder simply becomes site.
        QVERIFY(swapFolders(staged, site, previous));
        QCOMPARE(test::readFile(site + u"/index.html"_s), QByteArray("new"));
        QVERIFY(!QFileInfo::exists(staged));

        test::writeFile(staged + u"/index.html"_s, "newer");
        // Now both exist; the old site must end up either in staged (swapped) or in previous
        // (moved aside).
        QVERIFY(swapFolders(staged, site, previous));
        QCOMPARE(test::readFile(site + u"/index.html"_s), QByteArray("newer"));
        // the old site went where the new one came from (or aside, where the system cannot swap)
        const QString old = QFileInfo::exists(staged) ? staged : previous;
        QCOMPARE(test::readFile(old + u"/index.html"_s), QByteArray("new"));

        QString error;
        // A missing staged folder fails and leaves the current site as it was.
        QVERIFY(!swapFolders(dir.filePath(u"missing"_s), site, previous, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(test::readFile(site + u"/index.html"_s), QByteArray("newer"));
    }

    // Where the system cannot swap in one step, the old folder is moved aside, never lost.
    void swapFoldersInTwoSteps_movesTheOldFolderAside()
    {
        QTemporaryDir dir;
        const QString site = dir.filePath(u"site"_s);
        const QString staged = dir.filePath(u"staged"_s);
        const QString previous = dir.filePath(u"previous"_s);
        test::writeFile(site + u"/index.html"_s, "old");
        test::writeFile(staged + u"/index.html"_s, "new");

        QString error;
        // Calls the fallback directly, so it is tested even where the system can swap in one step.
        QVERIFY2(internal::swapFoldersInTwoSteps(staged, site, previous, &error), qPrintable(error));
        QCOMPARE(test::readFile(site + u"/index.html"_s), QByteArray("new"));
        QCOMPARE(test::readFile(previous + u"/index.html"_s), QByteArray("old"));
        QVERIFY(!QFileInfo::exists(staged));
    }

    // A second rename that fails puts the old folder back where it was.
    void swapFoldersInTwoSteps_undoesAFailedSecondRename()
    {
        QTemporaryDir dir;
        const QString site = dir.filePath(u"site"_s);
        const QString previous = dir.filePath(u"previous"_s);
        test::writeFile(site + u"/index.html"_s, "old");

        QString error;
        // The first rename moves site to previous, then the second finds no staged folder; site
        // must hold the old file again and previous must not remain.
        QVERIFY(!internal::swapFoldersInTwoSteps(dir.filePath(u"missing"_s), site, previous, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(test::readFile(site + u"/index.html"_s), QByteArray("old"));
        QVERIFY(!QFileInfo::exists(previous));
    }
};

QTEST_GUILESS_MAIN(FolderOpsTest)
#include "tst_folderops.moc"
