#pragma once

#include "video/CaptionSource.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QUrl>
#include <chrono>
#include <functional>

class QNetworkReply;

namespace morvane {

struct RequestLimits {
    std::chrono::milliseconds timeout{20000}; // the whole request, from sending to the last byte
    qint64 maxBytes = qint64(5) * 1024 * 1024;
};

// Plain HTTP GET requests of the caption sources, each with a time and a size limit. A request that
// cannot connect, runs out of time, grows too large or gets an HTTP error status fails; an address
// that is no http or https address is never asked and fails like a refused connection. Every
// `done` runs once, later, on the downloader's thread, unless cancel() came first.
class CaptionDownloader final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaptionDownloader)

public:
    explicit CaptionDownloader(RequestLimits limits = {}, QObject* parent = nullptr);
    ~CaptionDownloader() override;

    const RequestLimits& limits() const { return m_limits; }

    // The answer as a page: its text in the XML view (the text as it came when it is no XML), the
    // text as it came, and the failure.
    void get(const QUrl& url, std::function<void(const CaptionPage&)> done);
    // Abandons every request under way; their `done` never runs.
    void cancel();

private:
    struct Pending {
        std::function<void(const CaptionPage&)> done;
        QString failure; // set when the downloader itself ended the request
    };

    void onFinished(QNetworkReply* reply);
    void stop(QNetworkReply* reply, const QString& failure);

    RequestLimits m_limits;
    QNetworkAccessManager m_network;
    QHash<QNetworkReply*, Pending> m_pending;
    int m_cancelRound = 0; // answers that were due before the last cancel() are dropped
};

} // namespace morvane
