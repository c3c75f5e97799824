#include "video/TimedTextClient.h"

#include "platform/TextFile.h"
#include "video/ConnectionCheck.h"
#include "video/TimedTextFormat.h"
#include "video/VideoLogging.h"
#include "video/VideoTexts.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace morvane {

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
    get(trackListUrl(m_base, videoId), [done = std::move(done)](const CaptionPage& page) {
        done({page, page.failed() ? QList<CaptionTrack>() : parseTrackList(page.text)});
    });
}

void TimedTextClient::fetchTrack(const QString& videoId, const QString& languageCode,
                                 std::function<void(const TrackText&)> done)
{
    get(trackUrl(m_base, languageCode, videoId), [done = std::move(done)](const CaptionPage& page) {
        done({page, page.failed() ? QString() : captionLines(page.text)});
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

void TimedTextClient::get(const QUrl& url, std::function<void(const CaptionPage&)> done)
{
    if (!isUsableBase(url)) {
        // Only http and https addresses are asked; anything else fails like a refused connection.
        QTimer::singleShot(0, this, [this, done = std::move(done), url, round = m_cancelRound] {
            if (round == m_cancelRound)
                done({{}, {}, u"\""_s + url.toDisplayString() + u"\" is no http or https address"_s});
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
        stop(reply, QString(videotexts::kRequestTimedOut).arg(double(m_limits.timeout.count()) / 1000.0));
    });
    deadline->start(m_limits.timeout);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        if (received > m_limits.maxBytes || total > m_limits.maxBytes)
            stop(reply, QString(videotexts::kAnswerTooLarge).arg(double(m_limits.maxBytes) / (1024 * 1024)));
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

    const QByteArray body = pending.failure.isEmpty() ? reply->readAll() : QByteArray();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    CaptionPage page{xmlViewText(body), decodeText(body), pending.failure};
    if (!page.failed()) {
        if (status >= 400)
            page.error = QString(videotexts::kHttpStatus)
                             .arg(status)
                             .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        else if (reply->error() != QNetworkReply::NoError)
            page.error = reply->errorString();
        else if (body.size() > m_limits.maxBytes)
            page.error = QString(videotexts::kAnswerTooLarge).arg(double(m_limits.maxBytes) / (1024 * 1024));
    }
    if (page.failed())
        qCInfo(lcVideo) << "Request" << reply->url().toString() << "failed:" << page.error;
    pending.done(page);
}

} // namespace morvane
