/*
 * Implements CaptionSource over the timed-text endpoint. Each request builds its address with the
 * TimedTextFormat helpers and hands it to the one CaptionDownloader. It passes a converter that
 * turns the fetched page into a TrackList or TrackText for `done`.
 */
#include "video/TimedTextClient.h"

#include "video/ConnectionCheck.h"
#include "video/TimedTextFormat.h"

namespace morvane {

// Without a `connected` function, isOnline falls back to isConnectedToInternet; a caller can pass
// its own check instead.
TimedTextClient::TimedTextClient(const QUrl& base, RequestLimits limits, std::function<bool()> connected,
                                 QObject* parent)
    : CaptionSource(parent), m_base(base),
      m_connected(connected ? std::move(connected) : std::function<bool()>(isConnectedToInternet)),
      m_downloader(limits)
{
}

TimedTextClient::~TimedTextClient()
{
    // Stops any request still running on the downloader before the members are destroyed.
    cancel();
}

bool TimedTextClient::isOnline() const
{
    return m_connected();
}

void TimedTextClient::listTracks(const QString& videoId, std::function<void(const TrackList&)> done)
{
    m_downloader.fetch<TrackList>(
        trackListUrl(m_base, videoId),
        [](const CaptionPage& page) {
            // A failed page is still handed on, so its error reaches `done`. It yields an empty
            // list instead of having its failure text parsed as tracks.
            return TrackList{page, page.failed() ? QList<CaptionTrack>() : parseTrackList(page.text)};
        },
        std::move(done));
}

void TimedTextClient::fetchTrack(const QString& videoId, const QString& languageCode,
                                 std::function<void(const TrackText&)> done)
{
    m_downloader.fetch<TrackText>(
        trackUrl(m_base, languageCode, videoId),
        [](const CaptionPage& page) {
            // As with listings, a failed track keeps its page but gets no lines.
            return TrackText{page, page.failed() ? QString() : captionLines(page.text)};
        },
        std::move(done));
}

void TimedTextClient::cancel()
{
    m_downloader.cancel();
}

} // namespace morvane
