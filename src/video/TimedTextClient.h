#pragma once

#include "video/CaptionDownloader.h"
#include "video/CaptionSource.h"

#include <QUrl>

namespace morvane {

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

private:
    QUrl m_base;
    std::function<bool()> m_connected;
    CaptionDownloader m_downloader;
};

} // namespace morvane
