/*
 * Tests the timed-text client end to end over HTTP against a local test server. The server is
 * primed with answers per id and code, and it records each request path. Small helpers turn the
 * client's callback requests into awaited values. The tests check parsing of list and track
 * answers and percent-encoding on the wire. They also cover error, timeout, refused-connection and
 * size-limit failures, cancelling, a non-http base, and that a huge answer does not stall the
 * event loop.
 */
#include "support/TimedTextServer.h"
#include "video/TimedTextClient.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;
using namespace morvane;
using test::TimedTextServer;

namespace {

// The client's answer to one request; a failed page saying so when none came within 10 s.
template <typename Answer, typename Request> Answer await(Request request)
{
    // The callback writes into this local while qWaitFor spins the event loop. That loop is what
    // lets the client's network work run at all.
    std::optional<Answer> answer;
    request([&](const Answer& given) { answer = given; });
    // Gives up after 10000 ms of event processing. A default answer with only an error set then
    // stands in, so the caller's failed() checks fail with a readable message.
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 10000)) {
        answer = Answer{};
        answer->page.error = u"the test got no answer"_s;
    }
    return *answer;
}

TrackList listOf(TimedTextClient& client, const QString& videoId)
{
    // Hands the helper a function that starts the request with the given completion callback.
    return await<TrackList>([&](auto done) { client.listTracks(videoId, done); });
}

// The helper takes the code before the video id, and fetchTrack takes them the other way round.
TrackText trackOf(TimedTextClient& client, const QString& code, const QString& videoId)
{
    return await<TrackText>([&](auto done) { client.fetchTrack(videoId, code, done); });
}

} // namespace

// The timed-text client over real HTTP to a server on 127.0.0.1.
class TimedTextClientTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listAndFetch_overHttp()
    {
        TimedTextServer server;
        // Each primed answer is a status plus a body. Here the list is served for id "abc".
        server.setTrackList(u"abc"_s,
                            {200, TimedTextServer::trackListXml(
                                      {{u"en"_s, u"English"_s}, {u"pt-BR"_s, u"Português (Brasil)"_s}})});
        server.setTrack(u"pt-BR"_s, u"abc"_s,
                        {200, TimedTextServer::trackXml({u"Olá."_s, u"I&#39;m here."_s})});
        TimedTextClient client(server.base());

        const TrackList list = listOf(client, u"abc"_s);
        QVERIFY2(!list.page.failed(), qPrintable(list.page.error));
        QCOMPARE(list.tracks.size(), 2);
        QCOMPARE(list.tracks.at(1).code, u"pt-BR"_s);
        QCOMPARE(list.tracks.at(1).name, u"Português (Brasil)"_s);
        // The page keeps the raw markup alongside the parsed tracks.
        QVERIFY(list.page.markup.contains(u"transcript_list"_s));

        const TrackText track = trackOf(client, u"pt-BR"_s, u"abc"_s);
        QVERIFY2(!track.page.failed(), qPrintable(track.page.error));
        // Lines arrive with one escape layer resolved, as in the pure caption tests.
        QCOMPARE(track.lines, u"#-#Olá.#-#I&#39;m here."_s);
        // The answer as it came still carries the second escape.
        QVERIFY(track.page.markup.contains(u"I&amp;#39;m"_s));
        // The server sees exactly one list request and one track request, in call order, with
        // parameters in the client's fixed order.
        QCOMPARE(server.requests(),
                 QStringList({u"/timedtext?type=list&v=abc"_s, u"/timedtext?lang=pt-BR&v=abc"_s}));
    }

    void idAndCode_reachTheServerPercentEncoded()
    {
        TimedTextServer server;
        // The id mixes a space, "+", an existing-looking escape, "#", "/" and non-ASCII, and each
        // must reach the server as data.
        const QString id = u"a b+c%41#d/é"_s;
        server.setTrackList(id, {200, TimedTextServer::trackListXml({{u"en"_s, u"English"_s}})});
        // Unencoded, the code "x&v=other" would add a second v parameter. The server only finds
        // this track if the code arrives as one value.
        server.setTrack(u"x&v=other"_s, id, {200, TimedTextServer::trackXml({u"Found."_s})});
        TimedTextClient client(server.base());

        QCOMPARE(listOf(client, id).tracks.size(), 1);
        QCOMPARE(trackOf(client, u"x&v=other"_s, id).lines, u"#-#Found."_s);
        // The recorded paths show each character escaped, "é" as its UTF-8 bytes.
        QCOMPARE(server.requests(),
                 QStringList({u"/timedtext?type=list&v=a%20b%2Bc%2541%23d%2F%C3%A9"_s,
                              u"/timedtext?lang=x%26v%3Dother&v=a%20b%2Bc%2541%23d%2F%C3%A9"_s}));
    }

    void aTrackWithoutLines_givesNoLines()
    {
        TimedTextServer server;
        // The track answer has no caption elements.
        server.setTrack(u"en"_s, u"abc"_s, {200, TimedTextServer::trackXml({})});
        TimedTextClient client(server.base());
        const TrackText track = trackOf(client, u"en"_s, u"abc"_s);
        // An empty track is a success with empty lines, not a failure.
        QVERIFY(!track.page.failed());
        QCOMPARE(track.lines, QString());
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        // never keeps the server from answering, refused points the client at a port that refuses
        // connections, and error is a case-insensitive substring of the expected message.
        QTest::addColumn<bool>("never");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("unreachable");
        // Only a request that cannot reach the service is a connection failure; the others say what
        // happened.
        QTest::newRow("http error status")
            << 500 << false << false << u"The caption service answered with an error (HTTP 500)."_s << false;
        QTest::newRow("not found") << 404 << false << false
                                   << u"The caption service answered with an error (HTTP 404)."_s << false;
        // The 400 ms timeout given to the client below shows up in the message as 0.4 seconds.
        QTest::newRow("server never answers")
            << 200 << true << false << u"The caption service did not answer within 0.4 seconds."_s << false;
        QTest::newRow("refused port") << 200 << false << true << u"refused"_s << true;
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(bool, never);
        QFETCH(bool, refused);
        QFETCH(QString, error);
        QFETCH(bool, unreachable);
        TimedTextServer server;
        server.setTrackList(u"abc"_s,
                            {status, TimedTextServer::trackListXml({{u"en"_s, u"English"_s}}), never});
        QUrl base = server.base();
        if (refused)
            base.setPort(TimedTextServer::refusedPort());
        // The options are a timeout and a byte limit on the answer, here 5 * 1024 * 1024.
        TimedTextClient client(base, {std::chrono::milliseconds(400), 5 * 1024 * 1024});

        QElapsedTimer clock;
        clock.start();
        const TrackList list = listOf(client, u"abc"_s);
        QVERIFY(list.page.failed());
        QVERIFY2(list.page.error.contains(error, Qt::CaseInsensitive), qPrintable(list.page.error));
        QVERIFY(list.tracks.isEmpty());
        QCOMPARE(list.page.unreachable, unreachable);
        // The bound is generous. It only fails if the 400 ms timeout or the refusal is not acted
        // on.
        QVERIFY(clock.elapsed() < 5000);
    }

    // A hostile answer of nearly 5 MB is read on a pool thread: the event loop keeps turning (a
    // click would be answered) while it is parsed.
    void aHugeHostileAnswer_leavesTheEventLoopTurning()
    {
        TimedTextServer server;
        // Same shape as the pure hostile test: many start markers and no "</text>".
        const QByteArray head = "<transcript><text start=\"0\">";
        server.setTrack(u"en"_s, u"abc"_s,
                        {200, head + QByteArray("\">").repeated((5 * 1024 * 1024 - 64) / 2)});
        TimedTextClient client(server.base(), {std::chrono::milliseconds(15000), 5 * 1024 * 1024});
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticker;
        // A 5 ms ticker records the longest gap between ticks. Long synchronous work on this
        // thread would show as one large gap.
        ticker.setInterval(5);
        connect(&ticker, &QTimer::timeout, this,
                [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        std::optional<TrackText> track;
        client.fetchTrack(u"abc"_s, u"en"_s, [&](const TrackText& given) { track = given; });
        // The tick clock starts only after the request is made, so setup time is not counted.
        sinceTick.start();
        ticker.start();
        QVERIFY(QTest::qWaitFor([&] { return track.has_value(); }, 15000));
        ticker.stop();
        QVERIFY2(!track->page.failed(), qPrintable(track->page.error));
        // No end marker means no caption pieces, yet the page does not fail.
        QCOMPARE(track->lines, QString());
        QVERIFY2(longestGap < 100, qPrintable(QString::number(longestGap)));
    }

    void anAnswerOverTheSizeLimit_fails()
    {
        TimedTextServer server;
        server.setTrack(u"en"_s, u"abc"_s,
                        {200, TimedTextServer::trackXml(QStringList(30000, u"Some words."_s))});
        TimedTextClient client(server.base(), {std::chrono::milliseconds(5000), 512 * 1024});
        const TrackText track = trackOf(client, u"en"_s, u"abc"_s);
        QVERIFY(track.page.failed());
        QCOMPARE(track.page.error, u"The answer was larger than 0.5 MB."_s);
        // Too large an answer is reported as a failure, but not as an unreachable service.
        QVERIFY(!track.page.unreachable);
        QCOMPARE(track.lines, QString());
    }

    void cancel_dropsTheAnswer()
    {
        TimedTextServer server;
        // The empty body and the true flag keep the server from ever answering, so the request
        // stays in flight.
        server.setTrackList(u"abc"_s, {200, {}, true});
        TimedTextClient client(server.base());
        bool answered = false;
        client.listTracks(u"abc"_s, [&](const TrackList&) { answered = true; });
        // Waits until the server has seen the request, so cancel hits a live request, not one not
        // yet sent.
        QTRY_COMPARE(server.requests().size(), 1);
        client.cancel();
        QTest::qWait(100);
        // 100 ms of event processing gives a late answer time to arrive, yet the callback must not
        // run after cancel.
        QVERIFY(!answered);
    }

    void aBaseThatIsNoHttpAddress_failsWithoutARequest()
    {
        TimedTextClient client(QUrl(u"file:///etc"_s));
        const TrackList list = listOf(client, u"passwd"_s);
        QVERIFY(list.page.failed());
        // The refusal comes before any request, so neither text nor markup is filled.
        QVERIFY(list.page.text.isEmpty() && list.page.markup.isEmpty());

        bool answered = false;
        // The callback has not run by the time listTracks returns, so this failure is delivered
        // later. Cancelling right away drops it, like a network answer.
        client.listTracks(u"passwd"_s, [&](const TrackList&) { answered = true; });
        client.cancel();
        QTest::qWait(50);
        QVERIFY(!answered);
    }

    void isOnline_asksTheGivenCheck()
    {
        bool connected = false;
        // The third constructor argument is a check that is called again on each isOnline query.
        // The options are left at their defaults.
        TimedTextClient client(QUrl(u"http://127.0.0.1"_s), {}, [&] { return connected; });
        QVERIFY(!client.isOnline());
        connected = true;
        QVERIFY(client.isOnline());
    }
};

// Runs the tests under a core application without a GUI. The moc include is needed for the
// Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TimedTextClientTest)
#include "tst_timedtextclient.moc"
