/*
 * Tests the caption text's pure functions without a network. Caption pieces come out of a track
 * answer as "#-#"-prefixed runs between markers. The server's XML is rewritten into a view with
 * entities resolved once. Track lists become code and name pairs, and pieces are cleaned into
 * article text. The file also pins the typed video id check, the menu entry format, request
 * address encoding and the user-facing texts. A hostile-input case bounds the time of the view,
 * extraction and cleanup chain together.
 */
#include "video/CaptionListing.h"
#include "video/TimedTextFormat.h"
#include "video/TranscriptText.h"
#include "video/VideoTexts.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

// The caption text's pure parts: requests, the XML view, the track list, the cleanup.
class CaptionTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row's expected value puts "#-#" before every piece found. An empty piece adds nothing.
    // A start marker with no end marker after it, or no start marker at all, gives an empty
    // result.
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
        // The piece runs from the first start marker to the next end marker, so it may hold
        // further start markers. Here it is "<a<b". Scanning then resumes after that ">" and finds
        // "c".
        QTest::newRow("search goes on behind the end marker")
            << u"<<a<b>x<c>"_s << u"<"_s << u">"_s << u"#-#<a<b#-#c"_s;
        // With start "\">" and end "</text>", the text of each caption element is taken whatever
        // attributes precede it.
        QTest::newRow("caption lines") << u"<text start=\"0\" dur=\"1\">Hi.</text><text a=\"1\">Yo</text>"_s
                                       << u"\">"_s << u"</text>"_s << u"#-#Hi.#-#Yo"_s;
    }
    void extractAllBetween()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, expected);
        // The fourth argument stays 1 for every row.
        QCOMPARE(morvane::extractAllBetween(text, start, end, 1), expected);
    }

    // Many start markers before one end marker, or none at all: the work stays linear, so a 5 MB
    // hostile answer is read at once (it took minutes when each start searched to the end again).
    void captionLines_hostileAnswerIsReadInLinearTime_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::newRow("no end marker") << QString();
        QTest::newRow("one end marker at the end") << u"</text>"_s;
    }
    void captionLines_hostileAnswerIsReadInLinearTime()
    {
        QFETCH(QString, tail);
        // 2,500,000 copies of the two-character "\">" make about 5,000,000 characters. Each copy
        // is a start marker for the caption extraction.
        const QString hostile =
            u"<transcript><text start=\"0\">"_s + QString(u"\">"_s).repeated(2500000) + tail;
        QElapsedTimer clock;
        clock.start();
        // All three steps sit inside the timing, so a blow-up in any one of them fails the bound.
        const QString view = morvane::xmlViewText(hostile.toUtf8());
        const QString lines = captionLines(view);
        const QString text = cleanTranscript(lines);
        // Generous: the quadratic search needed about 50 minutes for this.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        // Without any "</text>" there is nothing to extract. With one at the end, the single long
        // piece is found.
        QCOMPARE(lines.size() > 0, !tail.isEmpty());
        // Cleanup may only shrink or keep the text, so the output can never exceed the input.
        QVERIFY(text.size() <= hostile.size());
    }

    void cleanTranscript_workedExample()
    {
        // No space in front of the first word.
        QCOMPARE(transcriptView({{}, u"#-#Hello there.#-#I&#39;m here."_s}),
                 u"Hello there. \r\n\r\nI'm here."_s);
    }

    void cleanTranscript_replacements_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("&quot; becomes an apostrophe") << u"#-#say &quot;hi&quot;"_s << u"say 'hi'"_s;
        QTest::newRow("ampersand resolved") << u"#-#salt &amp; pepper"_s << u"salt & pepper"_s;
        // A full stop followed by more text on the same line gets the same ". \r\n\r\n" break as
        // one between pieces.
        QTest::newRow("full stop in mid line breaks there") << u"#-#One. Two"_s << u"One. \r\n\r\nTwo"_s;
        QTest::newRow("full stop before a tag gets its space, the tag goes")
            << u"#-#Done.<br>Next"_s << u"Done. \r\n\r\nNext"_s;
        QTest::newRow("last full stop gets no break") << u"#-#End."_s << u"End."_s;
        // Captions are text from the internet: no markup reaches an article.
        QTest::newRow("escaped script") << u"#-#&lt;script&gt;alert(1)&lt;/script&gt;"_s << u"alert(1)"_s;
        // Both escape layers are resolved before tags are stripped. The whole img tag goes,
        // leaving the two spaces that surrounded it.
        QTest::newRow("escaped twice") << u"#-#x &amp;lt;img src=a onerror=alert(1)&amp;gt; y"_s << u"x  y"_s;
        // Decimal and hexadecimal numeric references are both resolved before tag removal.
        QTest::newRow("numeric references") << u"#-#&#60;b&#62;bold&#x3C;/b&#x3E;"_s << u"bold"_s;
        QTest::newRow("comment") << u"#-#a&lt;!-- x --&gt;b"_s << u"ab"_s;
        // A lone "<" or ">" that forms no tag is kept after unescaping.
        QTest::newRow("a literal less-than stays") << u"#-#a &lt; b and c &gt; d"_s << u"a < b and c > d"_s;
        // Only known entities are resolved. "&nbsp;" and the unterminated "&zz" pass through
        // unchanged.
        QTest::newRow("unknown entity stays") << u"#-#&nbsp;x &zz"_s << u"&nbsp;x &zz"_s;
    }
    void cleanTranscript_replacements()
    {
        QFETCH(QString, lines);
        QFETCH(QString, expected);
        QCOMPARE(cleanTranscript(lines), expected);
    }

    void transcriptView_emptyTrackGivesTheNotFoundText()
    {
        // An empty track yields the fixed not-found text instead of an empty article. The second
        // comparison pins its exact wording.
        QCOMPARE(transcriptView({}), videotexts::kNotFound);
        QCOMPARE(videotexts::kNotFound,
                 u"We could not find content for the selected video + language (this may "
                 u"happen sometimes). Please try with another language and/or video."_s);
    }

    void normaliseVideoId_data()
    {
        QTest::addColumn<QString>("typed");
        // The verdict travels as int because a data column needs a registered type. Rows compare
        // it by value.
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("id");
        const int ok = int(VideoIdCheck::Verdict::Ok);
        const int rejected = int(VideoIdCheck::Verdict::Rejected);
        QTest::newRow("bare id") << u"ce9f7nvAjR4"_s << ok << u"ce9f7nvAjR4"_s;
        QTest::newRow("watch address")
            << u"https://www.youtube.com/watch?v=ce9f7nvAjR4"_s << ok << u"ce9f7nvAjR4"_s;
        const QString id = u"ce9f7nvAjR4"_s;
        // Every entry normalises to the same 11-character id. The list covers extra query
        // parameters, parameter order, scheme, subdomains, a missing scheme, short links, the
        // shorts, live and embed paths, and surrounding whitespace.
        const QStringList accepted{
            u"https://www.youtube.com/watch?v=ce9f7nvAjR4&t=42s"_s,
            u"https://www.youtube.com/watch?v=ce9f7nvAjR4&list=PL1234&index=2"_s,
            u"https://www.youtube.com/watch?feature=share&v=ce9f7nvAjR4"_s,
            u"http://www.youtube.com/watch?v=ce9f7nvAjR4"_s,
            u"https://m.youtube.com/watch?v=ce9f7nvAjR4"_s,
            u"https://music.youtube.com/watch?v=ce9f7nvAjR4&si=abc"_s,
            u"https://youtube.com/watch?v=ce9f7nvAjR4"_s,
            u"www.youtube.com/watch?v=ce9f7nvAjR4"_s,
            u"https://youtu.be/ce9f7nvAjR4"_s,
            u"https://youtu.be/ce9f7nvAjR4?si=Xy_12-ab"_s,
            u"youtu.be/ce9f7nvAjR4?t=42"_s,
            u"https://www.youtube.com/shorts/ce9f7nvAjR4"_s,
            u"https://youtube.com/shorts/ce9f7nvAjR4?feature=share"_s,
            u"https://www.youtube.com/live/ce9f7nvAjR4?si=abc"_s,
            u"https://www.youtube.com/embed/ce9f7nvAjR4"_s,
            u"  https://www.youtube.com/watch?v=ce9f7nvAjR4 \t"_s,
            u" ce9f7nvAjR4 "_s,
        };
        // The typed text itself is the row name, so a failing row names the exact input.
        for (const QString& typed : accepted)
            QTest::newRow(qPrintable(typed)) << typed << ok << id;
        QTest::newRow("short id") << u"a"_s << ok << u"a"_s;
        // 64 characters is accepted and 65 (first refused entry) is not. This fixes the upper
        // length bound, and "short id" shows one character suffices.
        QTest::newRow("64 characters") << QString(64, u'x') << ok << QString(64, u'x');
        QTest::newRow("underscore and dash") << u"_-aZ09"_s << ok << u"_-aZ09"_s;
        // Refused inputs include an inner space or "#", a bare id with a query tail, a foreign or
        // look-alike host, a missing v parameter, and a percent escape in the id. They also
        // include a playlist address, a non-http scheme, an empty short link, an extra path
        // segment and a relative path.
        const QStringList refused{
            QString(65, u'x'),
            u"ce9f7 nvAjR4"_s,
            u"ce9f7#nvAjR4"_s,
            u"ce9f7nvAjR4&t=10"_s,
            u"https://example.com/watch?v=ce9f7nvAjR4"_s,
            u"https://www.youtube.com.evil.example/watch?v=ce9f7nvAjR4"_s,
            u"https://www.youtube.com/watch?x=ce9f7nvAjR4"_s,
            u"https://www.youtube.com/watch?v=ce9f7%20nvAjR4"_s,
            u"https://www.youtube.com/playlist?list=PL1234"_s,
            u"ftp://youtu.be/ce9f7nvAjR4"_s,
            u"https://youtu.be/"_s,
            u"https://www.youtube.com/shorts/a/b"_s,
            u"../etc/passwd"_s,
        };
        for (const QString& typed : refused)
            QTest::newRow(qPrintable(u"refused: "_s + typed)) << typed << rejected << QString();
        // Empty and whitespace-only input get their own Empty verdict, not Rejected, so the caller
        // can tell "nothing typed" from "bad input".
        QTest::newRow("empty") << QString() << int(VideoIdCheck::Verdict::Empty) << QString();
        QTest::newRow("blank") << u"   "_s << int(VideoIdCheck::Verdict::Empty) << QString();
    }
    void normaliseVideoId()
    {
        QFETCH(QString, typed);
        QFETCH(int, verdict);
        QFETCH(QString, id);
        const VideoIdCheck check = morvane::normaliseVideoId(typed);
        QCOMPARE(int(check.verdict), verdict);
        // The id is only compared for accepted input. Rows that are rejected or empty carry an
        // empty id that is never checked.
        if (check.verdict == VideoIdCheck::Verdict::Ok)
            QCOMPARE(check.id, id);
    }

    void languageEntries_leaveOutRussianAndKeepOrder()
    {
        // Entries keep the input order and use the form "Video ID: <id>. Language: <name> -
        // <code>". Only the exact code "ru" is dropped, while "rus" stays. An empty name leaves
        // two spaces after "Language:".
        const QStringList entries = languageEntries(
            u"abc"_s,
            {{u"ru"_s, u"Русский"_s}, {u"en"_s, u"English"_s}, {u"pt-BR"_s, QString()}, {u"rus"_s, u"x"_s}});
        QCOMPARE(entries, QStringList({u"Video ID: abc. Language: English - en"_s,
                                       u"Video ID: abc. Language:  - pt-BR"_s,
                                       u"Video ID: abc. Language: x - rus"_s}));
    }

    // A code that could split a line or confuse the code's extraction is no usable code; a name
    // stays on its line.
    void languageEntries_staySingleLinesWithTheirCode()
    {
        // The code holding a newline and the code holding " - " are both dropped. A newline inside
        // a name is replaced by a space, keeping that entry.
        const QStringList entries = languageEntries(u"abc"_s, {{u"en\nVideo ID: x"_s, u"English"_s},
                                                               {u"de - fr"_s, u"Deutsch"_s},
                                                               {u"es"_s, u"Espa\nñol"_s},
                                                               {u"it"_s, u"Italiano"_s}});
        QCOMPARE(entries, QStringList({u"Video ID: abc. Language: Espa ñol - es"_s,
                                       u"Video ID: abc. Language: Italiano - it"_s}));
        for (const QString& entry : entries)
            QVERIFY(!entry.contains(u'\n'));
        // The surviving entry still yields its own code back, which is the round trip the menu
        // depends on.
        QCOMPARE(languageCodeOf(entries.first()), u"es"_s);
    }

    // There is no user manual: the texts send the user to the help window or the README.
    void texts_pointAtHelpThatExists()
    {
        // Each of the five texts is checked for both rules separately, and the failing text is
        // printed.
        for (const QString& text :
             {videotexts::kEnterVideoId, videotexts::kInvalidVideoId, videotexts::kNoLanguages,
              videotexts::kQuickInfo, videotexts::kReadManual}) {
            QVERIFY2(!text.contains(u"manual"_s, Qt::CaseInsensitive), qPrintable(text));
            QVERIFY2(text.contains(u"README"_s), qPrintable(text));
        }
    }

    void languageCode_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("code");
        QTest::newRow("two letters") << u"Video ID: a. Language: English - en"_s << u"en"_s;
        QTest::newRow("region") << u"Video ID: a. Language: Português (Brasil) - pt-BR"_s << u"pt-BR"_s;
        QTest::newRow("script") << u"Video ID: a. Language: 中文（简体） - zh-Hans"_s << u"zh-Hans"_s;
        // The code is taken from after the last " - ", so a name that itself contains the
        // separator still gives "en-GB".
        QTest::newRow("name with the separator")
            << u"Video ID: a. Language: English - UK - en-GB"_s << u"en-GB"_s;
        // Input without a separator, as when a code is typed, is only trimmed.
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
        // Characters that would start a new parameter or a fragment are encoded, so a value cannot
        // add query fields.
        QTest::newRow("query characters") << u"a&type=x#y"_s << u"a%26type%3Dx%23y"_s;
        // The "%" itself is encoded, so an existing escape like "%41" is sent literally, not
        // decoded. "+" and space are encoded too.
        QTest::newRow("percent and plus") << u"%41+b c"_s << u"%2541%2Bb%20c"_s;
        QTest::newRow("path characters") << u"../x?/y"_s << u"..%2Fx%3F%2Fy"_s;
        // Non-ASCII text is encoded as its UTF-8 bytes.
        QTest::newRow("non-ascii") << u"é"_s << u"%C3%A9"_s;
    }
    void requestUrls_percentEncodeIdAndCode()
    {
        QFETCH(QString, value);
        QFETCH(QString, encoded);
        const QUrl base(u"http://127.0.0.1:8080"_s);
        // The list address puts type=list before v. The track address puts lang before v. trackUrl
        // takes the code second and the id third, and the same value is tried in both positions.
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
        // Without an http or https scheme a string is no usable base, so a bare host and port is
        // refused like file and ftp.
        QVERIFY(!isUsableBase(QUrl(u"127.0.0.1:9000"_s)));
    }

    void xmlViewText_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("view");
        // The raw answer carries references escaped twice. Parsing resolves one layer, and the
        // view writes text as resolved, leaving the single escape for the cleanup step. The
        // declaration also loses its space before "?>".
        QTest::newRow("text escaped twice shows escaped once")
            << QByteArray(
                   R"(<?xml version="1.0" encoding="utf-8" ?><transcript><text start="0" dur="1">I&amp;#39;m &amp;quot;here&amp;quot;</text></transcript>)")
            << QString::fromUtf8(
                   R"(<?xml version="1.0" encoding="utf-8"?><transcript><text start="0" dur="1">I&#39;m &quot;here&quot;</text></transcript>)");
        // Single-quoted attributes come out double-quoted, and entity references in values are
        // written resolved.
        QTest::newRow("attribute values in double quotes, resolved")
            << QByteArray(R"(<a x='1' y="a&amp;b">t</a>)") << QString::fromUtf8(R"(<a x="1" y="a&b">t</a>)");
        QTest::newRow("empty element") << QByteArray(R"(<list><track lang_code="en"/></list>)")
                                       << QString::fromUtf8(R"(<list><track lang_code="en"/></list>)");
        // An answer that fails to parse is returned as the decoded bytes, unchanged.
        QTest::newRow("not well-formed comes as it came")
            << QByteArray("<html><body>Not Found</body>") << u"<html><body>Not Found</body>"_s;
        QTest::newRow("empty") << QByteArray() << QString();
        // The document type declaration is not written out. The default attribute it declares for
        // t does show up on the element.
        QTest::newRow("document type left out")
            << QByteArray("<!DOCTYPE t [<!ENTITY e \"x\"> <!ATTLIST t a CDATA \"q\">]><t>a</t>")
            << u"<t a=\"q\">a</t>"_s;
    }
    void xmlViewText()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, view);
        QCOMPARE(morvane::xmlViewText(answer), view);
    }

    void parseTrackList_takesCodeAndTrimmedName()
    {
        // Entity references in attribute values are resolved by the view, so the third track's
        // name reads "Português (Brasil)".
        const QString view = morvane::xmlViewText(
            R"(<?xml version="1.0" encoding="utf-8" ?><transcript_list docid="1">)"
            R"(<track id="0" name="" lang_code="en" lang_original=" English " lang_translated="English"/>)"
            R"(<track id="1" name="" lang_code="fr"/>)"
            "<track id=\"2\" name=\"\" lang_code=\"pt-BR\" lang_original=\"Portugu&#234;s (Brasil)\"/>"
            "</transcript_list>");
        // Code comes from lang_code and name from lang_original, trimmed. A track without
        // lang_original gets an empty name, not a dropped entry.
        const QList<CaptionTrack> tracks = parseTrackList(view);
        QCOMPARE(tracks.size(), 3);
        QCOMPARE(tracks.at(0).code, u"en"_s);
        QCOMPARE(tracks.at(0).name, u"English"_s);
        QCOMPARE(tracks.at(1).code, u"fr"_s);
        QCOMPARE(tracks.at(1).name, QString());
        QCOMPARE(tracks.at(2).code, u"pt-BR"_s);
        QCOMPARE(tracks.at(2).name, u"Português (Brasil)"_s);
        // A list element with no tracks gives an empty list.
        QVERIFY(parseTrackList(u"<transcript_list docid=\"1\"></transcript_list>"_s).isEmpty());
    }

    void captionLines_ofATrack()
    {
        // The middle element is empty and contributes no piece. The doubled apostrophe escape
        // comes out escaped once.
        const QString view = morvane::xmlViewText(
            R"(<transcript><text start="0" dur="1">Hello there.</text><text start="1" dur="1"></text>)"
            R"(<text start="2" dur="1">I&amp;#39;m here.</text></transcript>)");
        QCOMPARE(captionLines(view), u"#-#Hello there.#-#I&#39;m here."_s);
    }

    void captionLines_takeNothingOfTheDocumentType()
    {
        // The declared entity is never used. The declared default attribute is added to the text
        // element, yet only "Hi" reaches the cleaned text.
        const QString view =
            morvane::xmlViewText(R"(<!DOCTYPE transcript [<!ENTITY x "evil"> <!ATTLIST text a CDATA "q">]>)"
                                 R"(<transcript><text start="0">Hi</text></transcript>)");
        QCOMPARE(cleanTranscript(captionLines(view)), u"Hi"_s);
    }
};

// Runs the tests under a core application without a GUI. The moc include below is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(CaptionTextTest)
#include "tst_captiontext.moc"
