#include "video/CaptionListing.h"
#include "video/TimedTextFormat.h"
#include "video/TranscriptText.h"
#include "video/VideoTexts.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

// The caption text's pure parts: requests, the XML view, the track list, the cleanup.
class CaptionTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void extractAllBetween_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two pieces") << u"[a]x[b]"_s << u"["_s << u"]"_s << u"#-#a#-#b"_s;
        QTest::newRow("start marker without end") << u"x[abc"_s << u"["_s << u"]"_s << QString();
        QTest::newRow("end right behind start") << u"[][b]"_s << u"["_s << u"]"_s << u"#-#b"_s;
        QTest::newRow("no start marker") << u"abc]"_s << u"["_s << u"]"_s << QString();
        QTest::newRow("search goes on behind the start marker")
            << u"<<a<b>"_s << u"<"_s << u">"_s << u"#-#<a<b#-#a<b#-#b"_s;
        QTest::newRow("caption lines") << u"<text start=\"0\" dur=\"1\">Hi.</text><text a=\"1\">Yo</text>"_s
                                       << u"\">"_s << u"</text>"_s << u"#-#Hi.#-#Yo"_s;
    }
    void extractAllBetween()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, expected);
        QCOMPARE(morvane::extractAllBetween(text, start, end, 1), expected);
    }

    void cleanTranscript_workedExample()
    {
        QCOMPARE(transcriptView(u"#-#Hello there.#-#I&#39;m here."_s), u" Hello there. \r\n\r\nI'm here."_s);
    }

    void cleanTranscript_replacements_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("&quot; becomes an apostrophe") << u"#-#say &quot;hi&quot;"_s << u" say 'hi'"_s;
        QTest::newRow("other entities stay") << u"#-#a &amp; b &lt;c&gt;"_s << u" a &amp; b &lt;c&gt;"_s;
        QTest::newRow("full stop in mid line breaks there") << u"#-#One. Two"_s << u" One. \r\n\r\nTwo"_s;
        QTest::newRow("full stop before a tag gets its space")
            << u"#-#Done.<br>Next"_s << u" Done. \r\n\r\n<br>Next"_s;
        QTest::newRow("last full stop gets no break") << u"#-#End."_s << u" End."_s;
    }
    void cleanTranscript_replacements()
    {
        QFETCH(QString, lines);
        QFETCH(QString, expected);
        QCOMPARE(cleanTranscript(lines), expected);
    }

    void transcriptView_emptyTrackGivesTheNotFoundText()
    {
        QCOMPARE(transcriptView({}), videotexts::kNotFound);
        QCOMPARE(videotexts::kNotFound,
                 u"We could not find content for the selected video + language (this may "
                 u"happen sometimes). Please try with another language and/or video."_s);
    }

    void normaliseVideoId_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("id");
        const int ok = int(VideoIdCheck::Verdict::Ok);
        const int rejected = int(VideoIdCheck::Verdict::Rejected);
        QTest::newRow("bare id") << u"ce9f7nvAjR4"_s << ok << u"ce9f7nvAjR4"_s;
        QTest::newRow("watch address")
            << u"https://www.youtube.com/watch?v=ce9f7nvAjR4"_s << ok << u"ce9f7nvAjR4"_s;
        QTest::newRow("watch address with more parameters")
            << u"https://www.youtube.com/watch?v=ce9f7nvAjR4&t=10"_s << rejected << QString();
        QTest::newRow("other scheme stays")
            << u"http://www.youtube.com/watch?v=abc"_s << ok << u"http://www.youtube.com/watch?v=abc"_s;
        QTest::newRow("other host stays") << u"https://youtu.be/abc"_s << ok << u"https://youtu.be/abc"_s;
        QTest::newRow("empty") << QString() << int(VideoIdCheck::Verdict::Empty) << QString();
    }
    void normaliseVideoId()
    {
        QFETCH(QString, typed);
        QFETCH(int, verdict);
        QFETCH(QString, id);
        const VideoIdCheck check = morvane::normaliseVideoId(typed);
        QCOMPARE(int(check.verdict), verdict);
        if (check.verdict == VideoIdCheck::Verdict::Ok)
            QCOMPARE(check.id, id);
    }

    void languageEntries_leaveOutRussianAndKeepOrder()
    {
        const QStringList entries = languageEntries(
            u"abc"_s,
            {{u"ru"_s, u"Русский"_s}, {u"en"_s, u"English"_s}, {u"pt-BR"_s, QString()}, {u"rus"_s, u"x"_s}});
        QCOMPARE(entries, QStringList({u"Video ID: abc. Language: English - en"_s,
                                       u"Video ID: abc. Language:  - pt-BR"_s,
                                       u"Video ID: abc. Language: x - rus"_s}));
    }

    void languageCode_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("code");
        QTest::newRow("two letters") << u"Video ID: a. Language: English - en"_s << u"en"_s;
        QTest::newRow("region") << u"Video ID: a. Language: Português (Brasil) - pt-BR"_s << u"pt-BR"_s;
        QTest::newRow("script") << u"Video ID: a. Language: 中文（简体） - zh-Hans"_s << u"zh-Hans"_s;
        QTest::newRow("name with the separator")
            << u"Video ID: a. Language: English - UK - en-GB"_s << u"en-GB"_s;
        QTest::newRow("typed code") << u"  de  "_s << u"de"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void languageCode()
    {
        QFETCH(QString, entry);
        QFETCH(QString, code);
        QCOMPARE(languageCodeOf(entry), code);
    }

    void requestUrls_percentEncodeIdAndCode_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("plain") << u"ce9f7nvAjR4"_s << u"ce9f7nvAjR4"_s;
        QTest::newRow("query characters") << u"a&type=x#y"_s << u"a%26type%3Dx%23y"_s;
        QTest::newRow("percent and plus") << u"%41+b c"_s << u"%2541%2Bb%20c"_s;
        QTest::newRow("path characters") << u"../x?/y"_s << u"..%2Fx%3F%2Fy"_s;
        QTest::newRow("non-ascii") << u"é"_s << u"%C3%A9"_s;
    }
    void requestUrls_percentEncodeIdAndCode()
    {
        QFETCH(QString, value);
        QFETCH(QString, encoded);
        const QUrl base(u"http://127.0.0.1:8080"_s);
        QCOMPARE(trackListUrl(base, value).toString(QUrl::FullyEncoded),
                 u"http://127.0.0.1:8080/timedtext?type=list&v="_s + encoded);
        QCOMPARE(trackUrl(base, value, u"id"_s).toString(QUrl::FullyEncoded),
                 u"http://127.0.0.1:8080/timedtext?lang="_s + encoded + u"&v=id"_s);
        QCOMPARE(trackUrl(QUrl(u"http://video.google.com"_s), u"en"_s, value).toString(QUrl::FullyEncoded),
                 u"http://video.google.com/timedtext?lang=en&v="_s + encoded);
    }

    void isUsableBase_takesHttpAndHttpsOnly()
    {
        QVERIFY(isUsableBase(QUrl(u"http://video.google.com"_s)));
        QVERIFY(isUsableBase(QUrl(u"https://127.0.0.1:9000"_s)));
        QVERIFY(!isUsableBase(QUrl(u"file:///etc"_s)));
        QVERIFY(!isUsableBase(QUrl(u"ftp://host"_s)));
        QVERIFY(!isUsableBase(QUrl(u"127.0.0.1:9000"_s)));
    }

    void xmlViewText_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("view");
        QTest::newRow("text escaped twice shows escaped once")
            << QByteArray(
                   R"(<?xml version="1.0" encoding="utf-8" ?><transcript><text start="0" dur="1">I&amp;#39;m &amp;quot;here&amp;quot;</text></transcript>)")
            << QString::fromUtf8(
                   R"(<?xml version="1.0" encoding="utf-8"?><transcript><text start="0" dur="1">I&#39;m &quot;here&quot;</text></transcript>)");
        QTest::newRow("attribute values in double quotes, resolved")
            << QByteArray(R"(<a x='1' y="a&amp;b">t</a>)") << QString::fromUtf8(R"(<a x="1" y="a&b">t</a>)");
        QTest::newRow("empty element") << QByteArray(R"(<list><track lang_code="en"/></list>)")
                                       << QString::fromUtf8(R"(<list><track lang_code="en"/></list>)");
        QTest::newRow("not well-formed comes as it came")
            << QByteArray("<html><body>Not Found</body>") << u"<html><body>Not Found</body>"_s;
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void xmlViewText()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, view);
        QCOMPARE(morvane::xmlViewText(answer), view);
    }

    void parseTrackList_takesCodeAndTrimmedName()
    {
        const QString view = morvane::xmlViewText(
            R"(<?xml version="1.0" encoding="utf-8" ?><transcript_list docid="1">)"
            R"(<track id="0" name="" lang_code="en" lang_original=" English " lang_translated="English"/>)"
            R"(<track id="1" name="" lang_code="fr"/>)"
            "<track id=\"2\" name=\"\" lang_code=\"pt-BR\" lang_original=\"Portugu&#234;s (Brasil)\"/>"
            "</transcript_list>");
        const QList<CaptionTrack> tracks = parseTrackList(view);
        QCOMPARE(tracks.size(), 3);
        QCOMPARE(tracks.at(0).code, u"en"_s);
        QCOMPARE(tracks.at(0).name, u"English"_s);
        QCOMPARE(tracks.at(1).code, u"fr"_s);
        QCOMPARE(tracks.at(1).name, QString());
        QCOMPARE(tracks.at(2).code, u"pt-BR"_s);
        QCOMPARE(tracks.at(2).name, u"Português (Brasil)"_s);
        QVERIFY(parseTrackList(u"<transcript_list docid=\"1\"></transcript_list>"_s).isEmpty());
    }

    void captionLines_ofATrack()
    {
        const QString view = morvane::xmlViewText(
            R"(<transcript><text start="0" dur="1">Hello there.</text><text start="1" dur="1"></text>)"
            R"(<text start="2" dur="1">I&amp;#39;m here.</text></transcript>)");
        QCOMPARE(captionLines(view), u"#-#Hello there.#-#I&#39;m here."_s);
    }
};

QTEST_GUILESS_MAIN(CaptionTextTest)
#include "tst_captiontext.moc"
