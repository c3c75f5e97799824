#include "video/TimedTextClient.h"

#include "platform/TextFile.h"
#include "video/ConnectionCheck.h"
#include "video/TimedTextFormat.h"
#include "video/VideoLogging.h"
#include "video/VideoTexts.h"

#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// A request that could not reach the service at all, as opposed to one the service answered badly.
bool isConnectionFailure(QNetworkReply::NetworkError error)
{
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
    return QString::number(double(bytes) / (1024 * 1024));
}

// The page of an answer: its XML view and its text (an error page too, for the support log).
// Linear in the answer's size.
CaptionPage pageOf(const TimedTextClient::Answer& answer)
{
    return {xmlViewText(answer.body), decodeText(answer.body), answer.error, answer.unreachable};
}

} // namespace

TimedTextClient::TimedTextClient(const QUrl& base, RequestLimits limits, std::function<bool()> connected,
                                 QObject* parent)
    : CaptionSource(parent), m_base(base), m_limits(limits),
      m_connected(connected ? std::move(connected) : std::function<bool()>(isConnectedToInternet))
{
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

TimedTextClient::~TimedTextClient()
{
    cancel();
}

bool TimedTextClient::isOnline() const
{
    return m_connected();
}

void TimedTextClient::listTracks(const QString& videoId, std::function<void(const TrackList&)> done)
{
    get(trackListUrl(m_base, videoId), [this, done = std::move(done)](const Answer& answer) mutable {
        parseOffThread<TrackList>(
            [answer] {
                const CaptionPage page = pageOf(answer);
                return TrackList{page, page.failed() ? QList<CaptionTrack>() : parseTrackList(page.text)};
            },
            std::move(done));
    });
}

void TimedTextClient::fetchTrack(const QString& videoId, const QString& languageCode,
                                 std::function<void(const TrackText&)> done)
{
    get(trackUrl(m_base, languageCode, videoId),
        [this, done = std::move(done)](const Answer& answer) mutable {
            parseOffThread<TrackText>(
                [answer] {
                    const CaptionPage page = pageOf(answer);
                    return TrackText{page, page.failed() ? QString() : captionLines(page.text)};
                },
                std::move(done));
        });
}

void TimedTextClient::cancel()
{
    ++m_cancelRound;
    const QHash<QNetworkReply*, Pending> pending = std::exchange(m_pending, {});
    for (QNetworkReply* reply : pending.keys()) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

template <typename Result>
void TimedTextClient::parseOffThread(std::function<Result()> parse, std::function<void(const Result&)> done)
{
    // An answer of several megabytes takes a while to read: that happens on a pool thread, so the
    // window keeps answering; the result comes back on this object's thread.
    auto promise = std::make_shared<QPromise<Result>>();
    auto* watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, done = std::move(done), round = m_cancelRound] {
                watcher->deleteLater();
                if (round == m_cancelRound && watcher->future().resultCount() > 0)
                    done(watcher->result());
            });
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, parse = std::move(parse)] {
        promise->addResult(parse());
        promise->finish();
    });
}

void TimedTextClient::get(const QUrl& url, std::function<void(const Answer&)> done)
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
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setMaximumRedirectsAllowed(5);
    QNetworkReply* reply = m_network.get(request);
    m_pending.insert(reply, {std::move(done), {}});

    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, reply] {
        stop(reply,
             m_limits.timeout == std::chrono::seconds(1)
                 ? videotexts::kRequestTimedOutOneSecond
                 : QString(videotexts::kRequestTimedOut).arg(double(m_limits.timeout.count()) / 1000.0));
    });
    deadline->start(m_limits.timeout);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        if (received > m_limits.maxBytes || total > m_limits.maxBytes)
            stop(reply, QString(videotexts::kAnswerTooLarge).arg(megabytes(m_limits.maxBytes)));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
}

void TimedTextClient::stop(QNetworkReply* reply, const QString& failure)
{
    const auto pending = m_pending.find(reply);
    if (pending == m_pending.end())
        return;
    pending->failure = failure;
    reply->abort();
}

void TimedTextClient::onFinished(QNetworkReply* reply)
{
    const Pending pending = m_pending.take(reply);
    reply->deleteLater();
    if (!pending.done)
        return;

    Answer answer{{}, pending.failure, false};
    if (answer.error.isEmpty()) {
        answer.body = reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QNetworkReply::NetworkError error = reply->error();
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
        if (answer.body.size() > m_limits.maxBytes)
            answer.body.clear();
    }
    if (!answer.error.isEmpty())
        qCInfo(lcVideo) << "Request" << reply->url().toString() << "failed:" << answer.error;
    pending.done(answer);
}

} // namespace morvane
