/*
 * Tests saveTranscriptAsArticle and freeArticleName against temporary folders.
 * test::RecordingMessages feeds queued answers to the title prompt and the replace question, and
 * records what was asked and shown. A save asks for a title, checks that it is a plain file name,
 * turns spaces into dashes, appends .txt, asks before replacing an existing entry and writes the
 * text unchanged. The tests check both the returned SavedArticle and the files left on disk.
 */
#include "platform/TextFile.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"
#include "video/ArticleSaving.h"
#include "video/VideoTexts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

// Saving a transcript as an article: the title rules, the replace question and free names.
class ArticleSavingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void save_writesTheViewUnderTheTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        // Only spaces change, leading ones included; .txt is appended even when typed, and accents
        // and dots are kept.
        QTest::newRow("spaces become dashes") << u"my first video"_s << u"my-first-video.txt"_s;
        QTest::newRow(".txt typed gets another") << u"notes.txt"_s << u"notes.txt.txt"_s;
        QTest::newRow("leading spaces become dashes") << u"  intro"_s << u"--intro.txt"_s;
        QTest::newRow("accents and dots stay") << u"Café no. 5"_s << u"Café-no.-5.txt"_s;
    }
    void save_writesTheViewUnderTheTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        QTemporaryDir folder;
        test::RecordingMessages messages;
        messages.inputAnswers.push_back(title);
        const QString text = u" Hello there. \r\n\r\nI'm here."_s;

        const std::optional<SavedArticle> saved =
            saveTranscriptAsArticle(u"abc"_s, text, folder.path(), messages);
        QVERIFY(saved);
        QCOMPARE(saved->fileName, fileName);
        QCOMPARE(saved->folder, folder.path());
        // The file holds the text exactly as UTF-8, leading space and CRLF included.
        QCOMPARE(test::readFile(QDir(folder.path()).filePath(fileName)), text.toUtf8());
        // A clean save asks exactly once, for the title, and shows no message.
        QCOMPARE(messages.asked.size(), 1);
        QCOMPARE(messages.asked.first().title, u"Please enter a title"_s);
        QCOMPARE(messages.asked.first().text,
                 u"Please enter a title for this video without special characters. "
                 u"The title will be used as filename."_s);
        QVERIFY(messages.shown.isEmpty());
    }

    void save_refusesWhatIsNoPlainFileName_data()
    {
        QTest::addColumn<QString>("title");
        // Path separators, the . and .. names, a colon, a question mark and a control character
        // are each refused.
        QTest::newRow("slash") << u"../escape"_s;
        QTest::newRow("backslash") << u"a\\b"_s;
        QTest::newRow("dot") << u"."_s;
        QTest::newRow("dot dot") << u".."_s;
        QTest::newRow("colon") << u"part 1: intro"_s;
        QTest::newRow("question mark") << u"why?"_s;
        QTest::newRow("control character") << u"a\tb"_s;
    }
    void save_refusesWhatIsNoPlainFileName()
    {
        QFETCH(QString, title);
        QTemporaryDir root;
        const QString articles = QDir(root.path()).filePath(u"articles"_s);
        QVERIFY(QDir().mkpath(articles));
        test::RecordingMessages messages;
        messages.inputAnswers.push_back(title);
        QVERIFY(!saveTranscriptAsArticle(u"abc"_s, u"text"_s, articles, messages));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().title, u"Invalid Title"_s);
        QVERIFY(messages.shown.first().text.contains(title));
        // Nothing may appear anywhere below root, so ../escape cannot have written beside the
        // article folder either.
        QVERIFY(test::filesBelow(root.path()).isEmpty());
    }

    void save_stopsEarly_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<QString>("text");
        // An empty optional is a cancelled prompt and an empty string a confirmed empty title;
        // both end with the missing-title message.
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no video id") << QString() << u"text"_s << std::optional<QString>(u"t"_s)
                                     << QStringList{u"Please enter a Video ID First."_s};
        // An empty text stops the save without any message at all.
        QTest::newRow("empty view") << u"abc"_s << QString() << std::optional<QString>(u"t"_s)
                                    << QStringList();
        QTest::newRow("cancelled title") << u"abc"_s << u"text"_s << std::optional<QString>()
                                         << QStringList{u"The file has not been saved (missing title)"_s};
        QTest::newRow("empty title") << u"abc"_s << u"text"_s << std::optional<QString>(QString())
                                     << QStringList{u"The file has not been saved (missing title)"_s};
    }
    void save_stopsEarly()
    {
        QFETCH(QString, videoId);
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, answer);
        QFETCH(QStringList, messages);
        QTemporaryDir folder;
        test::RecordingMessages recorded;
        recorded.inputAnswers.push_back(answer);
        QVERIFY(!saveTranscriptAsArticle(videoId, text, folder.path(), recorded));
        QCOMPARE(recorded.texts(), messages);
        for (const auto& message : recorded.shown)
            QCOMPARE(message.title, u"Missing Info"_s);
        // No early stop may leave a file behind.
        QVERIFY(test::filesBelow(folder.path()).isEmpty());
    }

    void save_asksBeforeReplacingAnArticle()
    {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(u"kept.txt"_s);
        test::writeFile(path, "the old article");
        test::RecordingMessages messages;
        // Two saves share the answer queues: the first answers no to the replace question and the
        // second yes. asked.at(1) is that question, coming after the title prompt.
        messages.inputAnswers = {u"kept"_s, u"kept"_s};
        messages.questionAnswers = {false, true};

        QVERIFY(!saveTranscriptAsArticle(u"abc"_s, u"new text"_s, folder.path(), messages));
        QCOMPARE(test::readFile(path), QByteArray("the old article"));
        QCOMPARE(messages.asked.at(1).title, u"Replace Article"_s);
        QVERIFY(messages.asked.at(1).text.contains(u"\"kept.txt\""_s));

        QVERIFY(saveTranscriptAsArticle(u"abc"_s, u"new text"_s, folder.path(), messages));
        QCOMPARE(test::readFile(path), QByteArray("new text"));
        QVERIFY(messages.shown.isEmpty());
    }

    void save_failedWriteIsToldAndLeavesNoFile()
    {
        QTemporaryDir folder;
        // The target folder does not exist and must not be created, so the write fails and the
        // Error message explains why.
        const QString missing = QDir(folder.path()).filePath(u"gone"_s);
        test::RecordingMessages messages;
        messages.inputAnswers.push_back(u"title"_s);
        QVERIFY(!saveTranscriptAsArticle(u"abc"_s, u"text"_s, missing, messages));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().title, u"Error"_s);
        QVERIFY(messages.shown.first().text.startsWith(u"The file has not been saved: "_s));
        QVERIFY(test::filesBelow(folder.path()).isEmpty());
    }

    void save_withoutAnArticleFolderWritesNothing()
    {
        test::RecordingMessages messages;
        messages.inputAnswers.push_back(u"title"_s);
        // A missing article folder is reported before any prompt, and no title.txt may appear in
        // the working directory.
        QVERIFY(!saveTranscriptAsArticle(u"abc"_s, u"text"_s, QString(), messages));
        QCOMPARE(messages.texts(), QStringList{videotexts::kNoArticleFolder});
        QVERIFY(messages.asked.isEmpty());
        QVERIFY(!QFileInfo::exists(u"title.txt"_s));
    }

    // A link of the title's name, dangling or not, is an entry in the way: nothing is written
    // through it, and a replacement (after a yes) replaces the link itself.
    void save_neverWritesThroughALink()
    {
        QTemporaryDir root;
        const QDir base(root.path());
        QVERIFY(base.mkdir(u"articles"_s) && base.mkdir(u"outside"_s));
        const QString folder = base.filePath(u"articles"_s);
        const QString link = QDir(folder).filePath(u"My-Title.txt"_s);
        const QString planted = base.filePath(u"outside/planted.desktop"_s);
        // A relative link named like the title points at a file outside that does not exist yet,
        // so the link dangles.
        QVERIFY(QFile::link(u"../outside/planted.desktop"_s, link));

        test::RecordingMessages messages;
        messages.inputAnswers = {u"My Title"_s, u"My Title"_s};
        messages.questionAnswers = {false, true};
        QVERIFY(!saveTranscriptAsArticle(u"abc"_s, u"caption"_s, folder, messages));
        QCOMPARE(messages.asked.at(1).title, u"Replace Article"_s);
        // Declining the replacement must leave the link's target uncreated.
        QVERIFY(!QFileInfo::exists(planted));

        QVERIFY(saveTranscriptAsArticle(u"abc"_s, u"caption"_s, folder, messages));
        QVERIFY(!QFileInfo::exists(planted));
        // After the yes, the link itself is gone, replaced by a regular file holding the text.
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(test::readFile(link), QByteArray("caption"));
        QCOMPARE(test::filesBelow(folder), QStringList{u"My-Title.txt"_s});

        QVERIFY(QFile::link(u"../outside/other"_s, QDir(folder).filePath(u"x.txt"_s)));
        // A link counts as a taken name for numbering, and createTextFile refuses to write through
        // it, leaving its target absent.
        QCOMPARE(freeArticleName(folder, u"x.txt"_s), u"x-2.txt"_s);
        QString error;
        QVERIFY(!createTextFile(QDir(folder).filePath(u"x.txt"_s), u"t"_s, &error));
        QVERIFY(!QFileInfo::exists(base.filePath(u"outside/other"_s)));
    }

    // A title that is no file name is said so, naming the characters, and asked again with the
    // typed title still in the field.
    void save_badTitleIsKeptForCorrection()
    {
        QTemporaryDir folder;
        test::RecordingMessages messages;
        messages.inputAnswers = {u"Why? Because: yes"_s, u"Why Because yes"_s};
        QVERIFY(saveTranscriptAsArticle(u"abc"_s, u"text"_s, folder.path(), messages));
        // The second prompt opens with the rejected title as its default, while the first has
        // none.
        QCOMPARE(messages.inputDefaults, QStringList({QString(), u"Why? Because: yes"_s}));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().title, u"Invalid Title"_s);
        // The message names the offending characters, ? and :.
        QVERIFY2(messages.shown.first().text.contains(u"as it holds ? :"_s),
                 qPrintable(messages.shown.first().text));
        // The corrected title becomes Why-Because-yes.txt, the only file written.
        QCOMPARE(test::filesBelow(folder.path()), QStringList{u"Why-Because-yes.txt"_s});
    }

    void freeArticleName_countsOnFromTwo()
    {
        QTemporaryDir folder;
        // A free name is kept as is. A taken one gets -2, and with -2 and -3 taken too, the count
        // goes on to -4.
        QCOMPARE(freeArticleName(folder.path(), u"title.txt"_s), u"title.txt"_s);
        test::writeFile(QDir(folder.path()).filePath(u"title.txt"_s), "1");
        QCOMPARE(freeArticleName(folder.path(), u"title.txt"_s), u"title-2.txt"_s);
        test::writeFile(QDir(folder.path()).filePath(u"title-2.txt"_s), "2");
        test::writeFile(QDir(folder.path()).filePath(u"title-3.txt"_s), "3");
        QCOMPARE(freeArticleName(folder.path(), u"title.txt"_s), u"title-4.txt"_s);
    }
};

QTEST_GUILESS_MAIN(ArticleSavingTest)
#include "tst_articlesaving.moc"
