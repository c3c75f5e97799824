/*
 * Tests CaptionSession as the video window and bulk mode use it, over HTTP to a local
 * TimedTextServer. The Fixture builds the client with an online callback that reads the fixture's
 * online field on each call, so a test can clear it before a command to act as offline. run issues
 * one command and waits for finished to return its CaptionOutcome. If nothing arrives, it returns
 * an EmptyId outcome saying the command never ended, so the test's comparison fails instead of
 * hanging. Tests check outcome kinds, emitted signals, messages recorded by RecordingMessages, the
 * requests the server saw, and the support-mode log.
 */
#include "support/FakeServices.h"
#include "support/TimedTextServer.h"
#include "video/CaptionSession.h"
#include "video/TimedTextClient.h"
#include "video/VideoTexts.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;
using test::TimedTextServer;

namespace {

// Two tracks: single mode asks the user to pick one, while bulk mode takes the first, en.
const QByteArray kTwoTracks =
    TimedTextServer::trackListXml({{u"en"_s, u"English"_s}, {u"pt-BR"_s, u"Português (Brasil)"_s}});
// The second line holds an escaped apostrophe. The transcript shows it resolved, with lines joined
// by " \r\n\r\n".
const QByteArray kHelloTrack = TimedTextServer::trackXml({u"Hello there."_s, u"I&#39;m here."_s});
const QString kHelloText = u"Hello there. \r\n\r\nI'm here."_s;
// The blank run that surrounds each block of raw markup in the support log.
const QString kGap = u"\r\n\r\n\r\n"_s;

// A session on a timed-text server, with its messages recorded.
struct Fixture {
    // The lambda reads online each time the client asks, so a change made after construction still
    // applies.
    explicit Fixture(CaptionSession::Mode mode = CaptionSession::Mode::Single)
        : client(server.base(), {std::chrono::milliseconds(2000), 5 * 1024 * 1024},
                 [this] { return online; }),
          session(client, messages, mode)
    {
    }

    // Runs one command and waits until it has ended.
    CaptionOutcome run(const std::function<void()>& command)
    {
        // Spying before the command catches a finished signal emitted at once, for example from
        // the first checks.
        QSignalSpy finished(&session, &CaptionSession::finished);
        command();
        if (finished.isEmpty() && !finished.wait(10000))
            return {CaptionOutcome::Kind::EmptyId, {}, u"the command never ended"_s, {}, {}, {}};
        return finished.first().first().value<CaptionOutcome>();
    }
    CaptionOutcome list(const QString& typed)
    {
        return run([&] { session.listCaptionTracks(typed); });
    }

    // Declaration order matters: online comes before client, and messages comes before session,
    // which takes it.
    TimedTextServer server;
    bool online = true;
    TimedTextClient client;
    test::RecordingMessages messages;
    CaptionSession session;
};

} // namespace

// Listing and fetching as the video window does it, over HTTP to a server on 127.0.0.1.
class CaptionSessionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Lets spies hold CaptionOutcome arguments and lets run convert them back.
    void initTestCase() { qRegisterMetaType<morvane::CaptionOutcome>(); }

    void oneTrack_isFetchedAtOnceWithoutAMessage()
    {
        Fixture f;
        f.server.setTrackList(u"abc"_s, {200, TimedTextServer::trackListXml({{u"en"_s, u"English"_s}})});
        f.server.setTrack(u"en"_s, u"abc"_s, {200, kHelloTrack});
        QSignalSpy ids(&f.session, &CaptionSession::videoIdChanged);
        QSignalSpy listed(&f.session, &CaptionSession::languagesListed);
        QSignalSpy fetched(&f.session, &CaptionSession::transcriptFetched);

        // A full watch address is reduced to its id, which videoIdChanged reports.
        const CaptionOutcome outcome = f.list(u"https://www.youtube.com/watch?v=abc"_s);
        QCOMPARE(outcome.kind, CaptionOutcome::Kind::Fetched);
        QCOMPARE(outcome.transcript, kHelloText);
        QCOMPARE(ids.last().first().toString(), u"abc"_s);
        // A listed entry reads "Video ID: <id>. Language: <name> - <code>".
        QCOMPARE(listed.last().first().toStringList(),
                 QStringList{u"Video ID: abc. Language: English - en"_s});
        QCOMPARE(fetched.last().first().toString(), kHelloText);
        QVERIFY(f.messages.shown.isEmpty());
        // The raw page keeps the server's escaping, unlike the transcript.
        QVERIFY(f.session.rawPage().contains(u"I&#39;m here."_s));
    }

    void severalTracks_askForAChoice()
    {
        Fixture f;
        f.server.setTrackList(u"abc"_s, {200, kTwoTracks});
        QSignalSpy status(&f.session, &CaptionSession::statusChanged);
        const CaptionOutcome outcome = f.list(u"abc"_s);
        QCOMPARE(outcome.kind, CaptionOutcome::Kind::Listed);
        // A note in the window, not a box to click away.
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.first().first().toString(),
                 u"Done. Please select a language and click 'Get Transcription'."_s);
        // Only the list was requested; no track is fetched until a language is chosen.
        QCOMPARE(f.server.requests().size(), 1);
    }

    void noUsableTrack_givesTheOoopsPrompt_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("no track") << TimedTextServer::trackListXml({});
        // A list with only a Russian track gives the same outcome as an empty list.
        QTest::newRow("russian only") << TimedTextServer::trackListXml({{u"ru"_s, u"Русский"_s}});
    }
    void noUsableTrack_givesTheOoopsPrompt()
    {
        QFETCH(QByteArray, answer);
        Fixture f;
        f.server.setTrackList(u"abc"_s, {200, answer});
        QCOMPARE(f.list(u"abc"_s).kind, CaptionOutcome::Kind::NoTracks);
        QCOMPARE(f.messages.texts(), QStringList{videotexts::kNoLanguages});
        QCOMPARE(f.messages.shown.first().title, u"Info"_s);
        QVERIFY(f.messages.texts().first().startsWith(u"Ooops! Seems that something was wrong"_s));
    }

    void aFailedRequest_endsInTheErrorMessage_data()
    {
        QTest::addColumn<bool>("listFails");
        QTest::newRow("track list") << true;
        QTest::newRow("track of the only language") << false;
    }
    void aFailedRequest_endsInTheErrorMessage()
    {
        QFETCH(bool, listFails);
        Fixture f;
        if (listFails) {
            // A 503 on the list itself; the other row makes the list succeed and the track fail
            // with 500.
            f.server.setTrackList(u"abc"_s, {503, "busy"});
        } else {
            f.server.setTrackList(u"abc"_s, {200, TimedTextServer::trackListXml({{u"en"_s, u"English"_s}})});
            f.server.setTrack(u"en"_s, u"abc"_s, {500, "broken"});
        }
        QSignalSpy fetched(&f.session, &CaptionSession::transcriptFetched);
        const CaptionOutcome outcome = f.list(u"abc"_s);
        QCOMPARE(outcome.kind, CaptionOutcome::Kind::RequestFailed);
        const QString said =
            QString(u"The caption service answered with an error (HTTP %1)."_s).arg(listFails ? 503 : 500);
        QCOMPARE(outcome.error, said);
        // What happened, not the connection message: the service was reached.
        QCOMPARE(f.messages.texts(), QStringList{said});
        QCOMPARE(f.messages.shown.first().title, u"Error"_s);
        // Nothing fetched is nothing to save.
        for (const QList<QVariant>& emitted : fetched)
            QCOMPARE(emitted.first().toString(), QString());
    }

    void firstChecks_stopBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Each row stops before a request: empty input, no connection, or an address on another
        // host.
        QTest::newRow("empty") << QString() << true << int(CaptionOutcome::Kind::EmptyId) << u"Missing Info"_s
                               << videotexts::kEnterVideoId;
        QTest::newRow("offline") << u"abc"_s << false << int(CaptionOutcome::Kind::NotConnected)
                                 << u"Connection Error"_s << u"You are not connected to the Internet."_s;
        QTest::newRow("other host") << u"https://example.com/watch?v=abc"_s << true
                                    << int(CaptionOutcome::Kind::RejectedId) << u"Invalid Video ID"_s
                                    << videotexts::kInvalidVideoId;
    }
    void firstChecks_stopBeforeAnyRequest()
    {
        QFETCH(QString, typed);
        QFETCH(bool, online);
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Fixture f;
        f.online = online;
        QCOMPARE(int(f.list(typed).kind), kind);
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown.first().title, title);
        QCOMPARE(f.messages.shown.first().text, text);
        QVERIFY(f.server.requests().isEmpty());
        // A bulk run is unattended: the same stops show no box.
        Fixture bulk(CaptionSession::Mode::Bulk);
        bulk.online = online;
        QCOMPARE(int(bulk.list(typed).kind), kind);
        QVERIFY(bulk.messages.shown.isEmpty());
    }

    void bulkMode_fetchesTheFirstTrackQuietly()
    {
        Fixture f(CaptionSession::Mode::Bulk);
        f.server.setTrackList(u"abc"_s, {200, kTwoTracks});
        f.server.setTrack(u"en"_s, u"abc"_s, {200, kHelloTrack});
        f.server.setTrackList(u"none"_s, {200, TimedTextServer::trackListXml({})});
        f.server.setTrackList(u"down"_s, {500, {}});
        // In bulk mode a list of two tracks fetches the first one instead of asking.
        const CaptionOutcome fetched = f.list(u"abc"_s);
        QCOMPARE(fetched.kind, CaptionOutcome::Kind::Fetched);
        QCOMPARE(fetched.transcript, kHelloText);
        QCOMPARE(f.list(u"none"_s).kind, CaptionOutcome::Kind::NoTracks);
        QCOMPARE(f.list(u"down"_s).kind, CaptionOutcome::Kind::RequestFailed);
        QVERIFY(f.messages.shown.isEmpty());
    }

    // A track without caption text is a failure: the view says so, nothing can be saved.
    void aTrackWithoutText_isNoTranscript()
    {
        Fixture f;
        f.server.setTrackList(u"abc"_s, {200, TimedTextServer::trackListXml({{u"en"_s, u"English"_s}})});
        // Both lines are empty once tags and spaces are removed, so the track has no text.
        f.server.setTrack(u"en"_s, u"abc"_s,
                          {200, TimedTextServer::trackXml({u"&lt;b&gt;&lt;/b&gt;"_s, u" "_s})});
        QSignalSpy fetched(&f.session, &CaptionSession::transcriptFetched);
        const CaptionOutcome outcome = f.list(u"abc"_s);
        QCOMPARE(outcome.kind, CaptionOutcome::Kind::NoText);
        QVERIFY(outcome.transcript.isEmpty());
        // The view gets the not-found text instead of a transcript.
        QCOMPARE(fetched.last().first().toString(), videotexts::kNotFound);
    }

    // Get Transcription takes a pasted address as the list does.
    void getTranscription_normalisesTheAddress()
    {
        Fixture f;
        f.server.setTrack(u"en"_s, u"abc"_s, {200, kHelloTrack});
        const CaptionOutcome outcome =
            f.run([&] { f.session.getTranscription(u" https://youtu.be/abc?si=x "_s, u"en"_s); });
        QCOMPARE(outcome.kind, CaptionOutcome::Kind::Fetched);
        QCOMPARE(outcome.videoId, u"abc"_s);
        QCOMPARE(f.server.requests(), QStringList{u"/timedtext?lang=en&v=abc"_s});
    }

    void getTranscription_takesTheCodeBehindTheLastSeparator()
    {
        Fixture f;
        f.server.setTrack(u"zh-Hans"_s, u"abc"_s, {200, TimedTextServer::trackXml({u"Ni hao."_s})});
        f.server.setTrack(u"de"_s, u"abc"_s, {200, TimedTextServer::trackXml({})});
        QCOMPARE(f.run([&] {
                      // The code is taken from after the last " - ", so a language name with
                      // spaces still gives zh-Hans.
                      f.session.getTranscription(u"abc"_s, u"Video ID: abc. Language: 中文 - zh-Hans"_s);
                  }).transcript,
                 u"Ni hao."_s);
        // A typed code; the track has no lines.
        QCOMPARE(f.run([&] { f.session.getTranscription(u"abc"_s, u"de"_s); }).kind,
                 CaptionOutcome::Kind::NoText);
        QVERIFY(f.messages.shown.isEmpty());
    }

    void getTranscription_withoutALanguage_asksForOne()
    {
        Fixture f;
        QSignalSpy finished(&f.session, &CaptionSession::finished);
        // An empty language fails at once: one message, no request, and the session is not left
        // busy.
        f.session.getTranscription(u"abc"_s, QString());
        QCOMPARE(f.messages.texts(), QStringList{u"Please select a Video + Language first."_s});
        QCOMPARE(f.messages.shown.first().title, u"Missing Info"_s);
        QVERIFY(f.server.requests().isEmpty());
        QVERIFY(!f.session.isBusy());
    }

    void aCommandDuringARequest_isIgnored()
    {
        Fixture f;
        // The held-open list request keeps the session busy.
        f.server.setTrackList(u"slow"_s, {200, {}, true});
        QSignalSpy busy(&f.session, &CaptionSession::busyChanged);
        f.session.listCaptionTracks(u"slow"_s);
        QVERIFY(f.session.isBusy());
        // Both commands made while busy are ignored; after waiting, the server has still seen only
        // the first request.
        f.session.listCaptionTracks(u"other"_s);
        f.session.getTranscription(u"slow"_s, u"en"_s);
        QTRY_COMPARE(f.server.requests().size(), 1);
        QTest::qWait(50);
        QCOMPARE(f.server.requests(), QStringList{u"/timedtext?type=list&v=slow"_s});
        f.session.cancel();
        QVERIFY(!f.session.isBusy());
        // busyChanged fired twice, once going busy and once when cancel cleared it.
        QCOMPARE(busy.size(), 2);
    }

    void debug_switchesSupportModeOnAndFetchesTheTestVideo()
    {
        Fixture f;
        // The id the debug command fetches in support mode; the server is set to answer for it.
        const QString testId = u"ce9f7nvAjR4"_s;
        f.server.setTrackList(testId, {200, kTwoTracks});
        f.server.setTrack(u"en"_s, testId, {200, kHelloTrack});
        QSignalSpy supportStarted(&f.session, &CaptionSession::supportModeStarted);
        QSignalSpy buttons(&f.session, &CaptionSession::supportButtonsEnabledChanged);
        QSignalSpy ids(&f.session, &CaptionSession::videoIdChanged);

        // debug turns support mode on and, unlike a normal listing, fetches the first of two
        // tracks.
        const CaptionOutcome outcome = f.list(u"debug"_s);
        QCOMPARE(outcome.kind, CaptionOutcome::Kind::Fetched);
        QCOMPARE(supportStarted.size(), 1);
        QVERIFY(f.session.isSupportMode());
        QCOMPARE(ids.first().first().toString(), testId);
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown.first().title, u"Support"_s);
        QCOMPARE(f.messages.shown.first().text,
                 u"Done. Please follow the instructions and allow up to 24 hs to get a reply. Thanks"_s);
        // The support buttons are turned off while the command runs and turned on at its end.
        QCOMPARE(buttons.first().first().toBool(), false);
        QCOMPARE(buttons.last().first().toBool(), true);

        // The log: parts 1 and 2 from the list page run together, then part 3 from the track.
        const QString listMarkup = QString::fromUtf8(kTwoTracks);
        const QString log = f.session.supportLog();
        // Each part's raw markup sits between kGap runs. Part 1's end marker and part 2's start
        // marker meet with no gap, and the log ends with part 3's end marker.
        QVERIFY(log.startsWith(u"---- Debug Info, Part 1 Start (Getting Subtitles - HTML)"_s + kGap +
                               listMarkup + kGap +
                               u"---- Debug Info, Part 1 End (Getting Subtitles - HTML)"_s +
                               u"---- Debug Info, Part 2 Start (Getting Subtitles)"_s + kGap));
        QVERIFY(log.contains(u"---- Debug Info, Part 2 End (Getting Subtitles)---- Debug Info, Part 3 Start "
                             u"(Getting Specific Subtitle)"_s +
                             kGap));
        QVERIFY(log.endsWith(u"I&#39;m here.</text></transcript>"_s + kGap +
                             u"---- Debug Info, Part 3 End (Getting Specific Subtitle)"_s));

        // Every fetch in support mode ends with the message; a new listing starts a new log.
        f.run([&] { f.session.getTranscription(testId, u"en"_s); });
        QCOMPARE(f.messages.shown.size(), 2);
        QCOMPARE(f.session.supportLog().count(u"Part 3 Start"_s), 2);
        f.list(testId);
        QCOMPARE(f.session.supportLog().count(u"Part 3 Start"_s), 1);
    }

    void supportMode_aFailedListingStillOffersTheLog()
    {
        Fixture f;
        f.server.setTrackList(u"ce9f7nvAjR4"_s, {500, "<html>down</html>"});
        QSignalSpy buttons(&f.session, &CaptionSession::supportButtonsEnabledChanged);
        QCOMPARE(f.list(u"debug"_s).kind, CaptionOutcome::Kind::RequestFailed);
        // The buttons are turned on even after a failed listing, so the log can still be sent.
        QCOMPARE(buttons.last().first().toBool(), true);
        QVERIFY(f.session.supportLog().contains(
            u"The request failed: The caption service answered with an error (HTTP 500)."_s));
        // The log keeps both the failure reason and the body the server returned.
        QVERIFY(f.session.supportLog().contains(u"<html>down</html>"_s));
    }
};

QTEST_GUILESS_MAIN(CaptionSessionTest)
#include "tst_captionsession.moc"
