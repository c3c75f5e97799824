#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <utility>

class QTcpServer;

namespace morvane::test {

// A timed-text endpoint on 127.0.0.1 for tests, serving from its own thread, so a test may wait
// for a process or run an event loop meanwhile. Answers are set per video (track lists) and per
// language and video (tracks); anything else gets 404.
class TimedTextServer final {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool never = false; // accept the connection but never answer
    };

    TimedTextServer();
    ~TimedTextServer();
    TimedTextServer(const TimedTextServer&) = delete;
    TimedTextServer& operator=(const TimedTextServer&) = delete;

    // "http://127.0.0.1:<port>"
    QUrl base() const;

    void setTrackList(const QString& videoId, const Answer& answer);
    void setTrack(const QString& languageCode, const QString& videoId, const Answer& answer);
    // The answer to any request of this path ("/captions/en.srv1"), whatever its query.
    void setPage(const QString& path, const Answer& answer);

    // Every request target received, as sent ("/timedtext?type=list&v=abc"), in order.
    QStringList requests() const;

    // A track list in the endpoint's format: one track element per (code, name).
    static QByteArray trackListXml(const QList<std::pair<QString, QString>>& tracks);
    // A track in the endpoint's format: one text element per line, the line's text escaped for XML
    // once more (as the endpoint does with text that is already HTML-escaped).
    static QByteArray trackXml(const QStringList& lines);
    // A port on 127.0.0.1 where nothing listens.
    static quint16 refusedPort();

private:
    Answer answerFor(const QByteArray& target);
    void serve(QTcpServer* server);

    mutable QMutex m_mutex;
    QHash<QString, Answer> m_answers;
    QStringList m_requests;
    QThread m_thread;
    QObject m_context; // lives in m_thread: the server and its connections are served there
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
};

} // namespace morvane::test
