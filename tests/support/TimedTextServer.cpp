/*
 * Runs a small HTTP server on the loopback address in its own thread, answering requests from a
 * table of answers that tests fill under a mutex. The constructor starts the thread and blocks
 * until the server listens, so base() works at once. Each complete request head is recorded,
 * mapped to a key and answered with the stored status and body, or with 404. The destructor
 * deletes the server on its thread before stopping that thread.
 */
#include "support/TimedTextServer.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace morvane::test {
namespace {

QString listKey(const QString& videoId)
{
    // Each key kind starts with its own prefix and a newline, so list, track and page keys cannot
    // collide.
    return u"list\n"_s + videoId;
}

QString pageKey(const QString& path)
{
    return u"page\n"_s + path;
}

QString trackKey(const QString& code, const QString& videoId)
{
    return u"track\n"_s + code + u'\n' + videoId;
}

QByteArray xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

TimedTextServer::TimedTextServer()
{
    // The context object moves to the thread before the thread starts. The blocking call then runs
    // on that thread and returns only after m_port is set.
    m_context.moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        &m_context,
        [this] {
            m_server = new QTcpServer(&m_context);
            m_server->listen(QHostAddress::LocalHost);
            m_port = m_server->serverPort();
            serve(m_server);
        },
        Qt::BlockingQueuedConnection);
}

TimedTextServer::~TimedTextServer()
{
    QMetaObject::invokeMethod(
        &m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QUrl TimedTextServer::base() const
{
    return QUrl(u"http://127.0.0.1:"_s + QString::number(m_port));
}

void TimedTextServer::setTrackList(const QString& videoId, const Answer& answer)
{
    const QMutexLocker lock(&m_mutex);
    m_answers.insert(listKey(videoId), answer);
}

void TimedTextServer::setTrack(const QString& languageCode, const QString& videoId, const Answer& answer)
{
    const QMutexLocker lock(&m_mutex);
    m_answers.insert(trackKey(languageCode, videoId), answer);
}

void TimedTextServer::setPage(const QString& path, const Answer& answer)
{
    const QMutexLocker lock(&m_mutex);
    m_answers.insert(pageKey(path), answer);
}

QStringList TimedTextServer::requests() const
{
    const QMutexLocker lock(&m_mutex);
    return m_requests;
}

QByteArray TimedTextServer::trackListXml(const QList<std::pair<QString, QString>>& tracks)
{
    QByteArray xml = R"(<?xml version="1.0" encoding="utf-8" ?><transcript_list docid="-4417">)";
    int id = 0;
    for (const auto& [code, name] : tracks) {
        xml += R"(<track id=")" + QByteArray::number(id++) + R"(" name="" lang_code=")" + xmlEscaped(code) +
               R"(" lang_original=")" + xmlEscaped(name) + R"(" lang_translated=")" + xmlEscaped(name) +
               R"("/>)";
    }
    return xml + "</transcript_list>";
}

QByteArray TimedTextServer::trackXml(const QStringList& lines)
{
    QByteArray xml = R"(<?xml version="1.0" encoding="utf-8" ?><transcript>)";
    // Text elements start at 0.5 and step by 2.5 seconds, so three lines start at 0.5, 3 and 5.5.
    double start = 0.5;
    for (const QString& line : lines) {
        xml +=
            R"(<text start=")" + QByteArray::number(start) + R"(" dur="2.5">)" + xmlEscaped(line) + "</text>";
        start += 2.5;
    }
    return xml + "</transcript>";
}

quint16 TimedTextServer::refusedPort()
{
    // The probe closes when it goes out of scope on return, so the port it was given is free
    // again.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

TimedTextServer::Answer TimedTextServer::answerFor(const QByteArray& target)
{
    const QUrl url = QUrl::fromEncoded(target);
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    const auto value = [&](const QString& key) { return query.queryItemValue(key, QUrl::FullyDecoded); };
    // A query with a type item is a track-list request; any other query is a track request keyed
    // by lang and v.
    const QString key =
        query.hasQueryItem(u"type"_s) ? listKey(value(u"v"_s)) : trackKey(value(u"lang"_s), value(u"v"_s));
    const QMutexLocker lock(&m_mutex);
    m_requests.append(QString::fromUtf8(target));
    // A page answer set for the path wins over list and track answers, whatever the query holds.
    const auto page = m_answers.constFind(pageKey(url.path()));
    if (page != m_answers.constEnd())
        return *page;
    return m_answers.value(key, Answer{404, "<html><body>Not Found</body></html>", false});
}

void TimedTextServer::serve(QTcpServer* server)
{
    QObject::connect(server, &QTcpServer::newConnection, server, [this, server] {
        while (QTcpSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Data is only peeked until the blank line that ends the head has arrived. Then
                // the whole buffer is consumed and any body is ignored.
                const QByteArray head = socket->peek(socket->bytesAvailable());
                if (!head.contains("\r\n\r\n"))
                    return;
                socket->readAll();
                const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
                const Answer answer = answerFor(requestLine.value(1));
                // With never set, nothing is written and the socket stays open until the client
                // disconnects or the server is deleted.
                if (answer.never)
                    return;
                // Statuses below 400 are labelled OK and all others Failed; Content-Length is the
                // body's byte count.
                QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) +
                                   (answer.status < 400 ? " OK" : " Failed") +
                                   "\r\nContent-Type: text/xml; charset=UTF-8\r\nContent-Length: " +
                                   QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                                   answer.body;
                socket->write(reply);
                // This disconnect matches the Connection: close header; disconnectFromHost first
                // sends the pending reply.
                socket->disconnectFromHost();
            });
        }
    });
}

} // namespace morvane::test
