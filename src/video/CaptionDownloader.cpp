/*
 * Sends HTTP GET requests under a time and size limit and turns each reply into an Answer for the
 * callback given to get. Each reply is kept in m_pending with its callback. The deadline timer or
 * the progress size check ends a reply through stop, which records the failure and aborts; the
 * reply's finished signal then reaches onFinished, which removes the entry, builds the Answer and
 * calls back. cancel empties m_pending and bumps m_cancelRound, so neither aborted replies nor
 * callbacks deferred under an older round reach a caller.
 */
#include "video/CaptionDownloader.h"

#include "platform/TextFile.h"
#include "video/TimedTextFormat.h"
#include "video/VideoLogging.h"
#include "video/VideoTexts.h"

#include <QNetworkReply>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// A request that could not reach the service at all, as opposed to one the service answered badly.
bool isConnectionFailure(QNetworkReply::NetworkError error)
{
    // Errors where no answer arrived at all; onFinished marks only these as unreachable.
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return true;
    default:
        return false;
    }
}

QString megabytes(qint64 bytes)
{
    // Mebibytes as a plain number: the default 5 * 1024 * 1024 bytes gives "5".
    return QString::number(double(bytes) / (1024 * 1024));
}

} // namespace

CaptionDownloader::CaptionDownloader(RequestLimits limits, QObject* parent)
    : QObject(parent), m_limits(limits)
{
    // Qt's NoLessSafeRedirectPolicy follows redirects except from https to http; a refused one
    // ends as InsecureRedirectError.
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

CaptionDownloader::~CaptionDownloader()
{
    // Pending replies are disconnected and aborted, so no callback runs on a destroyed downloader.
    cancel();
}

void CaptionDownloader::cancel()
{
    ++m_cancelRound;
    // m_pending is emptied before any abort, so stop and onFinished find no entry for these
    // replies.
    const QHash<QNetworkReply*, Pending> pending = std::exchange(m_pending, {});
    for (QNetworkReply* reply : pending.keys()) {
        // Disconnected before abort, because abort emits finished, and onFinished would otherwise
        // run the abandoned callback.
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        // deleteLater, since cancel may run inside one of the reply's own signals.
        reply->deleteLater();
    }
}

// The page of an answer: its XML view and its text (an error page too, for the support log).
// Linear in the answer's size.
CaptionPage CaptionDownloader::pageOf(const Answer& answer)
{
    return {xmlViewText(answer.body), decodeText(answer.body), answer.error, answer.unreachable};
}

void CaptionDownloader::get(const QUrl& url, std::function<void(const Answer&)> done)
{
    if (!isUsableBase(url)) {
        // Only http and https addresses are asked; anything else fails like a refused connection.
        QTimer::singleShot(0, this, [this, done = std::move(done), url, round = m_cancelRound] {
            if (round == m_cancelRound)
                done({{}, QString(videotexts::kNotAnAddress).arg(url.toDisplayString()), true});
        });
        return;
    }
    QNetworkRequest request(url);
    // AlwaysNetwork: every fetch goes to the service, never to a cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setMaximumRedirectsAllowed(5);
    QNetworkReply* reply = m_network.get(request);
    m_pending.insert(reply, {std::move(done), {}});

    // Parented to the reply, so the timer is deleted with the reply and cannot fire for a freed
    // one.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, reply] {
        // The default 20000 ms limit reads as 20 seconds; a limit of exactly one second has its
        // own wording.
        stop(reply,
             m_limits.timeout == std::chrono::seconds(1)
                 ? videotexts::kRequestTimedOutOneSecond
                 : QString(videotexts::kRequestTimedOut).arg(double(m_limits.timeout.count()) / 1000.0));
    });
    deadline->start(m_limits.timeout);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        // total is -1 when the size is not announced; an announced total over the limit stops the
        // reply before its bytes arrive.
        if (received > m_limits.maxBytes || total > m_limits.maxBytes)
            stop(reply, QString(videotexts::kAnswerTooLarge).arg(megabytes(m_limits.maxBytes)));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
}

void CaptionDownloader::stop(QNetworkReply* reply, const QString& failure)
{
    const auto pending = m_pending.find(reply);
    if (pending == m_pending.end())
        return;
    // The failure is set before abort, so onFinished, reached through finished, reports it instead
    // of the abort error.
    pending->failure = failure;
    reply->abort();
}

void CaptionDownloader::onFinished(QNetworkReply* reply)
{
    // take gives an empty Pending for a reply no longer listed; its callback must not run.
    const Pending pending = m_pending.take(reply);
    reply->deleteLater();
    if (!pending.done)
        return;

    Answer answer{{}, pending.failure, false};
    // When the downloader itself ended the request, the body is not read.
    if (answer.error.isEmpty()) {
        answer.body = reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QNetworkReply::NetworkError error = reply->error();
        // The HTTP status is checked first, so a 404 reports its status rather than Qt's network
        // error for it; the body is kept.
        if (status >= 400) {
            answer.error = QString(videotexts::kHttpStatus).arg(status);
        } else if (error == QNetworkReply::TooManyRedirectsError ||
                   error == QNetworkReply::InsecureRedirectError) {
            answer.error = videotexts::kTooManyRedirects;
        } else if (isConnectionFailure(error)) {
            answer.error = QString(videotexts::kRequestFailed).arg(reply->errorString());
            answer.unreachable = true;
        } else if (error == QNetworkReply::ProtocolFailure || error == QNetworkReply::UnknownContentError) {
            answer.error = QString(videotexts::kAnswerUnreadable).arg(reply->errorString());
        } else if (error != QNetworkReply::NoError) {
            answer.error = QString(videotexts::kRequestFailed).arg(reply->errorString());
        } else if (answer.body.size() > m_limits.maxBytes) {
            answer.error = QString(videotexts::kAnswerTooLarge).arg(megabytes(m_limits.maxBytes));
        }
        // An oversized body is dropped even when another failure was chosen above.
        if (answer.body.size() > m_limits.maxBytes)
            answer.body.clear();
    }
    if (!answer.error.isEmpty())
        qCInfo(lcVideo) << "Request" << reply->url().toString() << "failed:" << answer.error;
    // Called after the entry was removed, so done may call get or cancel.
    pending.done(answer);
}

} // namespace morvane
