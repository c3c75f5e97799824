/*
 * Tests how caption text becomes caption lines: format detection by content, parsing of WebVTT,
 * SRT, track XML and JSON, removal of roll-up repeats, and reading caption files from disk.
 * Parsing tests compare captionTrack(...).lines with marked(...), the "#-#"-prefixed form that the
 * cleanup reads, so expected lines can be written as plain strings. File tests go through
 * readCaptionFile, whose TrackText holds the lines and a page with the raw text or an error.
 * transcriptView then gives the text the window shows, which is where the once-only resolving of
 * references is checked.
 */
#include "support/TestSupport.h"
#include "video/CaptionFileFormat.h"
#include "video/TranscriptText.h"
#include "video/VideoTexts.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// The line list the cleanup reads, for the expected lines.
QString marked(const QStringList& lines)
{
    // For example, {"a", "b"} becomes "#-#a#-#b". An empty list gives an empty string, which
    // matches tracks that yield no lines.
    QString out;
    for (const QString& line : lines)
        out += u"#-#"_s + line;
    return out;
}

// An automatic track as the platform writes it in WebVTT: every cue shows the line before it again,
// the short cues between them repeat the finished line, and the words come with timestamp tags.
const QString kRollUpVtt = u"WEBVTT\n"
                           "Kind: captions\n"
                           "Language: en\n"
                           "\n"
                           "00:00:00.030 --> 00:00:02.390 align:start position:0%\n"
                           " \n"
                           "hello<00:00:00.480><c> there</c><00:00:00.840><c> everyone</c>\n"
                           "\n"
                           "00:00:02.390 --> 00:00:02.400 align:start position:0%\n"
                           "hello there everyone\n"
                           " \n"
                           "\n"
                           "00:00:02.400 --> 00:00:05.269 align:start position:0%\n"
                           "hello there everyone\n"
                           "this<00:00:02.879><c> is</c><00:00:03.120><c> a test.</c>\n"
                           "\n"
                           "00:00:05.269 --> 00:00:05.279 align:start position:0%\n"
                           "this is a test.\n"
                           " \n"
                           "\n"
                           "00:00:05.279 --> 00:00:07.000 align:start position:0%\n"
                           "this is a test.\n"
                           "hello there everyone\n"_s;

} // namespace

// Caption files and answers read into caption lines: formats, markup and roll-up repeats.
class CaptionFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void detectsTheFormatByContent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<CaptionFormat>("format");
        QTest::newRow("webvtt") << u"WEBVTT\n\n00:01.000 --> 00:02.000\nHi"_s << CaptionFormat::WebVtt;
        // A byte order mark and a title after WEBVTT still count as WebVTT, even with CR LF line
        // ends.
        QTest::newRow("webvtt with title and bom")
            << QString(QChar(0xFEFF)) + u"WEBVTT - a title\r\n"_s << CaptionFormat::WebVtt;
        QTest::newRow("webvtt alone") << u"WEBVTT"_s << CaptionFormat::WebVtt;
        // The signature must stand alone: WEBVTTX is not WebVTT even when a timing line follows.
        QTest::newRow("no webvtt") << u"WEBVTTX\n\n00:01.000 --> 00:02.000\nHi"_s << CaptionFormat::Unknown;
        // A leading blank line is allowed, and the cue number is optional, as the next row shows.
        QTest::newRow("srt") << u"\n1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n"_s << CaptionFormat::Srt;
        QTest::newRow("srt without numbers")
            << u"00:00:01,000 --> 00:00:02,000\nHi\n"_s << CaptionFormat::Srt;
        // A number followed by text, with no timing line, is not SRT.
        QTest::newRow("a number and text") << u"1\nHi\n"_s << CaptionFormat::Unknown;
        // Leading spaces before an XML declaration still mark track XML.
        QTest::newRow("xml") << u"  <?xml version=\"1.0\"?><transcript/>"_s << CaptionFormat::TrackXml;
        QTest::newRow("json") << u"{\"events\": []}"_s << CaptionFormat::Json;
        QTest::newRow("plain text") << u"Hello there."_s << CaptionFormat::Unknown;
        QTest::newRow("empty") << QString() << CaptionFormat::Unknown;
    }
    void detectsTheFormatByContent()
    {
        QFETCH(QString, text);
        QFETCH(CaptionFormat, format);
        QCOMPARE(detectCaptionFormat(text), format);
    }

    void linesOfEachFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rollUp");
        QTest::addColumn<QStringList>("lines");

        // Header lines, NOTE blocks (even one holding an arrow), STYLE and REGION blocks, cue ids
        // and cue settings all give no lines. A cue line that starts with "NOTES" is kept.
        QTest::newRow("webvtt: header, ids, settings, NOTE, STYLE, REGION")
            << u"WEBVTT - Title\nKind: captions\n\n"
               "NOTE a comment\nthat runs on: 00:00:01.000 --> 00:00:02.000\n\n"
               "STYLE\n::cue { color: yellow }\n\n"
               "REGION\nid:fred width:40%\n\n"
               "intro-1\n00:00:01.000 --> 00:00:02.000 line:0 position:20% size:60% align:start\nFirst line\n"
               "second line\n\n"
               "00:02.000 --> 00:03.000\nNOTES are fine inside a cue\n\n"
               "NOTE\nanother comment\n"_s
            << true << QStringList{u"First line"_s, u"second line"_s, u"NOTES are fine inside a cue"_s};
        // Voice, class, style and timestamp tags are removed, and ruby text stays inline, so "漢"
        // and "kan" run together.
        QTest::newRow("webvtt: inline tags and timestamps")
            << u"WEBVTT\n\n00:01.000 --> 00:04.000\n<v Roger Bingham>We are <i>in</i> "
               "<c.yellow.bg_blue>New York</c><00:00:03.500> <b><u>City</u></b>.</v>\n"
               "<ruby>漢<rt>kan</rt></ruby> <lang en-GB>colour</lang>\n"_s
            << false << QStringList{u"We are in New York City."_s, u"漢kan colour"_s};
        // Each reference is resolved once: "&amp;lt;b&amp;gt;" becomes "&lt;b&gt;", not a tag. An
        // unknown name and an unterminated "&amp" stay as written.
        QTest::newRow("webvtt: references resolved once")
            << u"WEBVTT\n\n00:01.000 --> 00:02.000\nTom &amp; Jerry &lt;3 &amp;lt;b&amp;gt; &gt;&gt; "
               u"it&#39;s "
               "&#x263A; &nbsp;&lrm;&unknown; &amp\n"_s
            << false << QStringList{u"Tom & Jerry <3 &lt;b&gt; >> it's ☺  &unknown; &amp"_s};
        // An unclosed tag drops the rest of its line and any spaces before it; the next line is
        // read normally.
        QTest::newRow("webvtt: an unclosed tag ends the line")
            << u"WEBVTT\n\n00:01.000 --> 00:02.000\nkept <c.yellow unclosed\nnext\n"_s << false
            << QStringList{u"kept"_s, u"next"_s};
        QTest::newRow("webvtt: roll-up repeats given once")
            << kRollUpVtt << true
            << QStringList{u"hello there everyone"_s, u"this is a test."_s, u"hello there everyone"_s};
        // With roll-up off, every cue line is kept, which gives seven lines, including the short
        // cues that repeat the finished line.
        QTest::newRow("webvtt: roll-up repeats kept without roll-up")
            << kRollUpVtt << false
            << QStringList{u"hello there everyone"_s, u"hello there everyone"_s, u"hello there everyone"_s,
                           u"this is a test."_s,      u"this is a test."_s,      u"this is a test."_s,
                           u"hello there everyone"_s};
        // Coordinates after the timing are ignored and i and font tags are removed. {\an8}
        // overrides are removed, while a lone "<" or ">" that forms no tag stays.
        QTest::newRow("srt: numbers, coordinates, tags, overrides, CR LF")
            << u"1\r\n00:00:01,000 --> 00:00:02,500 X1:100 X2:200 Y1:10 Y2:20\r\n<i>Hello</i> "
               "<font color=\"#ffff00\">there</font>.\r\n{\\an8}Top line\r\n\r\n"
               "2\r\n00:00:03,000 --> 00:00:04,000\r\n3 < 4 and 5 > 2, x<y\r\n"_s
            << false << QStringList{u"Hello there."_s, u"Top line"_s, u"3 < 4 and 5 > 2, x<y"_s};
        QTest::newRow("srt: references resolved once")
            << u"1\n00:00:01,000 --> 00:00:02,000\nR&amp;B &amp;amp; &quot;soul&quot;\n"_s << false
            << QStringList{u"R&B &amp; \"soul\""_s};
        // A cue number straight after text starts a new cue, and a line of spaces separates cues
        // like an empty line.
        QTest::newRow("srt: a missing empty line and blank separators")
            << u"1\n00:00:01,000 --> 00:00:02,000\nOne\n2\n00:00:02,000 --> 00:00:03,000\nTwo\n   \n"
               "3\n00:00:03,000 --> 00:00:04,000\nThree\n"_s
            << false << QStringList{u"One"_s, u"Two"_s, u"Three"_s};
        QTest::newRow("srt: roll-up repeats given once")
            << u"1\n00:00:01,000 --> 00:00:02,000\nso today we\n\n2\n00:00:02,000 --> 00:00:03,000\nso today "
               "we\nare testing\n\n3\n00:00:03,000 --> 00:00:04,000\nare testing\nthe files\n"_s
            << true << QStringList{u"so today we"_s, u"are testing"_s, u"the files"_s};
        // The XML parser resolves the first escaping and the second stays, so "&#39;" and "&quot;"
        // remain in the lines. Tags found in the resolved text are removed, a newline splits a
        // line, and an empty text element gives nothing.
        QTest::newRow("track xml: resolved once, tags within the text removed")
            << u"<?xml version=\"1.0\" encoding=\"utf-8\" ?><transcript>"
               "<text start=\"0.5\" dur=\"2\">I&amp;#39;m &amp;quot;here&amp;quot;.</text>"
               "<text start=\"2.5\" dur=\"2\">&lt;font "
               "color=&quot;#E5E5E5&quot;&gt;Two&lt;/font&gt;\nlines</text>"
               "<text start=\"4\" dur=\"1\"></text></transcript>"_s
            << false << QStringList{u"I&#39;m &quot;here&quot;."_s, u"Two"_s, u"lines"_s};
        // In the p and s form, s segments are joined and br splits a line; "&amp;amp;" keeps one
        // escaping level.
        QTest::newRow("track xml: p elements with spans and br")
            << u"<timedtext format=\"3\"><head/><body><p t=\"0\" d=\"900\"><s>Hello</s><s t=\"200\"> "
               "world</s><br/>again</p><p t=\"1000\" d=\"10\">&amp;amp;</p></body></timedtext>"_s
            << false << QStringList{u"Hello world"_s, u"again"_s, u"&amp;"_s};
        // Malformed XML gives no lines at all, not the text read before the break.
        QTest::newRow("track xml: not well-formed")
            << u"<transcript><text start=\"0\">cut off"_s << false << QStringList();
        // Events without segs give nothing. Segments join into one line, and an event holding only
        // a newline adds no empty line. JSON text is neither stripped of tags nor resolved.
        QTest::newRow("json: segments, line breaks, events without text")
            << uR"({"wireMagic": "pb3", "events": [{"tStartMs": 0, "dDurationMs": 5000, "id": 1},
                 {"tStartMs": 10, "segs": [{"utf8": "hey"}, {"utf8": " in", "tOffsetMs": 200}, {"utf8": " <b>"}]},
                 {"tStartMs": 20, "aAppend": 1, "segs": [{"utf8": "\n"}]},
                 {"tStartMs": 30, "segs": [{"utf8": "you &amp; me\nthe end"}]}]})"_s
            << false << QStringList{u"hey in <b>"_s, u"you &amp; me"_s, u"the end"_s};
        // Truncated JSON gives no lines.
        QTest::newRow("json: no object") << u"{\"events\": [1, 2"_s << false << QStringList();
        // Text in no known format gives no lines, whatever the roll-up flag.
        QTest::newRow("unknown") << u"Just some text.\n"_s << true << QStringList();
    }
    void linesOfEachFormat()
    {
        QFETCH(QString, text);
        QFETCH(bool, rollUp);
        QFETCH(QStringList, lines);
        QCOMPARE(captionTrack({text, text, {}}, rollUp).lines, marked(lines));
    }

    void rollUp_givesEachRepeatedLineOnce_data()
    {
        QTest::addColumn<QList<QStringList>>("cues");
        QTest::addColumn<QList<QStringList>>("expected");
        using Cues = QList<QStringList>;
        // Each cue drops its leading lines that match the end of the previous cue: {a}, {a,b},
        // {b,c} gives {a}, {b}, {c}.
        QTest::newRow("rolling two-line cues")
            << Cues{{u"a"_s}, {u"a"_s, u"b"_s}, {u"b"_s, u"c"_s}} << Cues{{u"a"_s}, {u"b"_s}, {u"c"_s}};
        // A cue equal to the one before it gives nothing, and the empty result is left out of the
        // output.
        QTest::newRow("a cue repeated whole")
            << Cues{{u"a"_s, u"b"_s}, {u"a"_s, u"b"_s}} << Cues{{u"a"_s, u"b"_s}};
        // The longest match counts: the previous cue ends "a","a" and the next starts "a","a", so
        // only "b" is left.
        QTest::newRow("the longest overlap") << Cues{{u"x"_s, u"a"_s, u"a"_s}, {u"a"_s, u"a"_s, u"b"_s}}
                                             << Cues{{u"x"_s, u"a"_s, u"a"_s}, {u"b"_s}};
        // The match must be a suffix of the previous cue. {a,b} ends in "b" and the next cue
        // starts with "a", so nothing is dropped.
        QTest::newRow("only the end of the previous cue counts")
            << Cues{{u"a"_s, u"b"_s}, {u"a"_s, u"c"_s}} << Cues{{u"a"_s, u"b"_s}, {u"a"_s, u"c"_s}};
        // Repeats are compared only with the cue just before, so the second "x" stays.
        QTest::newRow("a repeat that is no neighbour stays")
            << Cues{{u"x"_s}, {u"y"_s}, {u"x"_s}} << Cues{{u"x"_s}, {u"y"_s}, {u"x"_s}};
        // The third cue is compared with the raw cue {a,b}, not with the {b} it gave, so its
        // overlap of two lines leaves "c".
        QTest::newRow("compared with the previous cue, not with what it gave")
            << Cues{{u"a"_s}, {u"a"_s, u"b"_s}, {u"a"_s, u"b"_s, u"c"_s}}
            << Cues{{u"a"_s}, {u"b"_s}, {u"c"_s}};
    }
    void rollUp_givesEachRepeatedLineOnce()
    {
        QFETCH(QList<QStringList>, cues);
        QFETCH(QList<QStringList>, expected);
        QCOMPARE(withoutRollUp(cues), expected);
    }

    void readCaptionFile_readsAnyFormatAsIfFetched()
    {
        QTemporaryDir dir;
        // The file has a .txt name but WebVTT content, and it is read as WebVTT.
        const QString vtt = dir.filePath(u"talk.txt"_s); // the content tells the format, not the name
        test::writeFile(vtt, kRollUpVtt.toUtf8());
        const TrackText track = readCaptionFile(vtt);
        QVERIFY2(!track.page.failed(), qPrintable(track.page.error));
        // Reading a file turns roll-up handling on, so the repeated cues are given once.
        QCOMPARE(track.lines,
                 marked({u"hello there everyone"_s, u"this is a test."_s, u"hello there everyone"_s}));
        // The page keeps the file's raw text unchanged next to the parsed lines.
        QCOMPARE(track.page.text, kRollUpVtt);
    }

    // What a caption file's text says reaches the view as it says it: a reference in the file is
    // resolved once, by the reader, and the cleanup resolves nothing again; track XML keeps the
    // platform's second escaping, which the cleanup resolves as for fetched tracks.
    void captionFileText_isResolvedOnce_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("view");
        QTest::newRow("webvtt")
            << u"WEBVTT\n\n00:01.000 --> 00:02.000\nR&amp;amp;B &amp;lt;b&amp;gt; &amp;#39;\n"_s
            << u"R&amp;B &lt;b&gt; &#39;"_s;
        QTest::newRow("srt") << u"1\n00:00:01,000 --> 00:00:02,000\nsalt &amp;amp; pepper\n"_s
                             << u"salt &amp; pepper"_s;
        QTest::newRow("json") << uR"({"events": [{"segs": [{"utf8": "you &amp; me"}]}]})"_s
                              << u"you &amp; me"_s;
        QTest::newRow("track xml, escaped twice")
            << u"<transcript><text start=\"0\">I&amp;#39;m &amp;amp; here</text></transcript>"_s
            << u"I'm & here"_s;
    }
    void captionFileText_isResolvedOnce()
    {
        QFETCH(QString, content);
        QFETCH(QString, view);
        QTemporaryDir dir;
        // The file has no extension, so only its content can tell the format.
        const QString path = dir.filePath(u"captions"_s);
        test::writeFile(path, content.toUtf8());
        const TrackText track = readCaptionFile(path);
        QVERIFY2(!track.page.failed(), qPrintable(track.page.error));
        QCOMPARE(transcriptView(track), view);
    }

    void readCaptionFile_failsWithTheReason()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(u"missing.vtt"_s);
        const TrackText none = readCaptionFile(missing);
        QVERIFY(none.page.failed());
        // A file that cannot be read fails with a reason that starts by naming the path in quotes.
        QVERIFY(none.page.error.startsWith(u"The caption file \""_s + missing + u"\" cannot be read: "_s));
        QVERIFY(none.lines.isEmpty());

        const QString text = dir.filePath(u"notes.srt"_s);
        test::writeFile(text, "Just some notes.\n");
        // A readable file that is not captions fails with the no-caption-file text for its path.
        QCOMPARE(readCaptionFile(text).page.error, QString(videotexts::kNoCaptionFile).arg(text));
        // A directory is not a readable caption file either.
        QCOMPARE(readCaptionFile(dir.path()).page.failed(), true);
    }
};

QTEST_GUILESS_MAIN(CaptionFilesTest)
#include "tst_captionfiles.moc"
