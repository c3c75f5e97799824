#pragma once

#include "video/CaptionSource.h"

#include <QFutureWatcher>
#include <QHash>
#include <QNetworkAccessManager>
#include <QPromise>
#include <QThreadPool>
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
// cannot connect, runs out of time, grows too large or gets an HTTP error status fails, with a
// failure that says which; an address that is no http or https address is never asked and fails
// like a refused connection. Answers are read on a pool thread, so an answer of several megabytes
// never holds up a window; every `done` runs once, later, on the downloader's thread, unless
// cancel() came first.
class CaptionDownloader final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaptionDownloader)

public:
    explicit CaptionDownloader(RequestLimits limits = {}, QObject* parent = nullptr);
    ~CaptionDownloader() override;

    const RequestLimits& limits() const { return m_limits; }

    // Fetches `url` and hands its page (the answer's XML view, the text as it came, the failure) to
    // `read` on a pool thread; `done` gets what `read` made.
    template <typename Result>
    void fetch(const QUrl& url, std::function<Result(const CaptionPage&)> read,
               std::function<void(const Result&)> done)
    {
        get(url, [this, read = std::move(read), done = std::move(done)](const Answer& answer) mutable {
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
            QThreadPool::globalInstance()->start([promise, answer, read = std::move(read)] {
                promise->addResult(read(pageOf(answer)));
                promise->finish();
            });
        });
    }
    // Abandons every request under way; their `done` never runs.
    void cancel();

private:
    // What a request gave: the answer's bytes, or why there are none.
    struct Answer {
        QByteArray body;
        QString error;
        bool unreachable = false;
    };
    struct Pending {
        std::function<void(const Answer&)> done;
        QString failure; // set when the downloader itself ended the request
    };

    static CaptionPage pageOf(const Answer& answer);
    void get(const QUrl& url, std::function<void(const Answer&)> done);
    void onFinished(QNetworkReply* reply);
    void stop(QNetworkReply* reply, const QString& failure);

    RequestLimits m_limits;
    QNetworkAccessManager m_network;
    QHash<QNetworkReply*, Pending> m_pending;
    int m_cancelRound = 0; // answers that were due before the last cancel() are dropped
};

} // namespace morvane
