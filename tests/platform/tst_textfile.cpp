#include "platform/TextFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// The largest article users are told the program reads.
constexpr qint64 kPromisedLimit = qint64(64) * 1024 * 1024;

} // namespace

class TextFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodeText_detectsEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << QByteArray("caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D")
                               << u"café “quoted”"_s;
        QTest::newRow("utf-8 bom dropped") << QByteArray("\xEF\xBB\xBFTitle") << u"Title"_s;
        QTest::newRow("utf-16le bom") << QByteArray("\xFF\xFEh\0i\0", 6) << u"hi"_s;
        QTest::newRow("utf-16be bom") << QByteArray("\xFE\xFF\0h\0i", 6) << u"hi"_s;
        QTest::newRow("windows-1252 curly quotes")
            << QByteArray("\x93Quoted\x94 it\x92s \x80 5") << u"\u201CQuoted\u201D it\u2019s \u20AC 5"_s;
        QTest::newRow("windows-1252 latin letters") << QByteArray("caf\xE9") << u"café"_s;
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void decodeText_detectsEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeText(bytes), text);
    }

    void splitLines_splitsAtEveryLineEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << u"a\r\nb\r\nc"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("lf") << u"a\nb"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("cr") << u"a\rb"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("mixed with blank lines")
            << u"a\r\n\nb\r\rc"_s << QStringList{u"a"_s, QString(), u"b"_s, QString(), u"c"_s};
        QTest::newRow("final line end adds no line") << u"a\r\n"_s << QStringList{u"a"_s};
        QTest::newRow("lone line end is one empty line") << u"\n"_s << QStringList{QString()};
        QTest::newRow("empty text has no line") << QString() << QStringList();
    }
    void splitLines_splitsAtEveryLineEnd()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(splitLines(text), lines);
    }

    // A new file is created exclusively: any entry of the name, a dangling link too, makes it fail
    // without touching what the link points at. A replacement puts a file in the link's place.
    void createAndReplace_neverFollowALink()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(u"outside.txt"_s);
        const QString link = dir.filePath(u"article.txt"_s);
        QVERIFY(QFile::link(target, link));
        QVERIFY(entryExists(link));
        QVERIFY(!QFileInfo::exists(link));

        QString error;
        QVERIFY(!createTextFile(link, u"caption"_s, &error));
        QVERIFY(error.contains(u"article.txt"_s));
        QVERIFY(!QFileInfo::exists(target));

        QVERIFY(replaceTextFile(link, u"caption"_s, &error));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(test::readFile(link), QByteArray("caption"));

        QVERIFY(createTextFile(dir.filePath(u"new.txt"_s), u"é"_s, &error));
        QCOMPARE(test::readFile(dir.filePath(u"new.txt"_s)), QByteArray("\xC3\xA9"));
        QVERIFY(!createTextFile(dir.filePath(u"new.txt"_s), u"again"_s));
        QCOMPARE(test::filesBelow(dir.path()), QStringList({u"article.txt"_s, u"new.txt"_s}));
    }

    void saveText_writesUtf8WithoutBomAndReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"page.html"_s);
        test::writeFile(path, "old content that is longer than the new one");
        QString error;
        QVERIFY(saveText(path, u"“new” é"_s, &error));
        QCOMPARE(test::readFile(path), QByteArray("\xE2\x80\x9Cnew\xE2\x80\x9D \xC3\xA9"));
        QCOMPARE(test::filesBelow(dir.path()), QStringList{u"page.html"_s});

        QString text;
        QVERIFY(loadText(path, text));
        QCOMPARE(text, u"“new” é"_s);
    }

    void loadAndSave_reportFailures()
    {
        QTemporaryDir dir;
        QString error;
        QString text = u"untouched"_s;
        QVERIFY(!loadText(dir.filePath(u"missing.txt"_s), text, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(text, u"untouched"_s);
        QStringList lines;
        QVERIFY(!loadLines(dir.filePath(u"missing.txt"_s), lines));
        error.clear();
        QVERIFY(!saveText(dir.filePath(u"no/such/folder/page.html"_s), u"x"_s, &error));
        QVERIFY(!error.isEmpty());
    }

    // Only regular files under the size limit are read; anything else is refused at once, with the
    // reason, never read until memory runs out or waited on.
    void loadText_readsOnlyRegularFilesUnderTheLimit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << u"folder"_s << u"folder"_s;
        QTest::newRow("link to an endless device") << u"zero"_s << u"not a regular file"_s;
        QTest::newRow("pipe") << u"fifo"_s << u"not a regular file"_s;
        QTest::newRow("too large") << u"large"_s << u"larger than 64 MB"_s;
    }
    void loadText_readsOnlyRegularFilesUnderTheLimit()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"article.txt"_s);
        if (kind == u"folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == u"zero") {
            if (!QFile::exists(u"/dev/zero"_s))
                QSKIP("no /dev/zero here");
            QVERIFY(QFile::link(u"/dev/zero"_s, path));
        } else if (kind == u"fifo") {
#ifdef Q_OS_UNIX
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
#else
            QSKIP("pipes are a Unix matter");
#endif
        } else {
            QFile large(path);
            QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(kPromisedLimit + 1));
        }
        QString text = u"untouched"_s;
        QString error;
        QVERIFY(!loadText(path, text, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(text, u"untouched"_s);
    }

    void saveText_fullDiskGivesTheSystemsReason()
    {
        if (!QFile::exists(u"/dev/full"_s))
            QSKIP("no /dev/full here");
        QString error;
        QVERIFY(!saveText(u"/dev/full"_s, QString(100000, u'x'), &error, SaveMode::Direct));
        QVERIFY2(error.contains(u"No space left on device"_s), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TextFileTest)
#include "tst_textfile.moc"
