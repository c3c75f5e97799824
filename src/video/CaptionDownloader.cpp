#include "video/CaptionDownloader.h"

#include "platform/TextFile.h"
#include "video/TimedTextFormat.h"
#include "video/VideoLogging.h"
#include "video/VideoTexts.h"

#include <QNetworkReply>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace morvane {

CaptionDownloader::CaptionDownloader(RequestLimits limits, QObject* parent)
    : QObject(parent), m_limits(limits)
{
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

CaptionDownloader::~CaptionDownloader()
{
    cancel();
}

void CaptionDownloader::cancel()
{
    ++m_cancelRound;
    const QHash<QNetworkReply*, Pending> pending = std::exchange(m_pending, {});
    for (QNetworkReply* reply : pending.keys()) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

void CaptionDownloader::get(const QUrl& url, std::function<void(const CaptionPage&)> done)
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

void CaptionDownloader::stop(QNetworkReply* reply, const QString& failure)
{
    const auto pending = m_pending.find(reply);
    if (pending == m_pending.end())
        return;
    pending->failure = failure;
    reply->abort();
}

void CaptionDownloader::onFinished(QNetworkReply* reply)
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
