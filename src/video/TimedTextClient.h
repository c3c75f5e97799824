#pragma once

#include "video/CaptionSource.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QUrl>
#include <chrono>

class QNetworkReply;

namespace morvane {

struct RequestLimits {
    std::chrono::milliseconds timeout{20000}; // the whole request, from sending to the last byte
    qint64 maxBytes = 5 * 1024 * 1024;
};

// Captions from the timed-text endpoint at `base` (scheme and host, as in
// "http://video.google.com"), over plain HTTP GET requests with a time and a size limit. A request
// that cannot connect, runs out of time, grows too large or gets an HTTP error status fails, with
// a failure that says which. Answers are read on a pool thread; results come on this object's
// thread.
class TimedTextClient final : public CaptionSource {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimedTextClient)

public:
    explicit TimedTextClient(const QUrl& base, RequestLimits limits = {},
                             std::function<bool()> connected = nullptr, QObject* parent = nullptr);
    ~TimedTextClient() override;

    const QUrl& base() const { return m_base; }

    bool isOnline() const override;
    void listTracks(const QString& videoId, std::function<void(const TrackList&)> done) override;
    void fetchTrack(const QString& videoId, const QString& languageCode,
                    std::function<void(const TrackText&)> done) override;
    void cancel() override;

    // What a request gave: the answer's bytes, or why there are none.
    struct Answer {
        QByteArray body;
        QString error;
        bool unreachable = false;
    };

private:
    struct Pending {
        std::function<void(const Answer&)> done;
        QString failure; // set when the client itself ended the request
    };

    void get(const QUrl& url, std::function<void(const Answer&)> done);
    template <typename Result>
    void parseOffThread(std::function<Result()> parse, std::function<void(const Result&)> done);
    void onFinished(QNetworkReply* reply);
    void stop(QNetworkReply* reply, const QString& failure);

    QUrl m_base;
    RequestLimits m_limits;
    std::function<bool()> m_connected;
    QNetworkAccessManager m_network;
    QHash<QNetworkReply*, Pending> m_pending;
    int m_cancelRound = 0; // answers that were due before the last cancel() are dropped
};

} // namespace morvane
