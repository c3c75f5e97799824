#pragma once

#include "video/CaptionDownloader.h"
#include "video/CaptionSource.h"
#include "video/YtDlpFormat.h"

#include <QList>
#include <chrono>

class QProcess;

namespace morvane {

struct YtDlpLimits {
    std::chrono::milliseconds runTime{60000};    // one run of yt-dlp, from start to exit
    qint64 maxOutput = qint64(20) * 1024 * 1024; // what one run may print
    RequestLimits requests;                      // each caption track fetched
};

// Captions through yt-dlp: a listing runs `yt-dlp -J --skip-download --no-warnings -- URL` (an
// argument list, never a shell) for the watch address of the video, and a track is fetched over
// HTTP from the srv1 address of its listing, or the json3 one when it has none. Only IDs of letters,
// digits, "-" and "_" are handed to yt-dlp; only http and https addresses are fetched. A run that
// cannot start, exits with a status other than 0, runs out of time, prints too much or prints no
// JSON object fails with what yt-dlp said last on its error output.
class YtDlpCaptionSource final : public CaptionSource {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(YtDlpCaptionSource)

public:
    YtDlpCaptionSource(const QString& program, YtDlpLimits limits = {},
                       std::function<bool()> connected = nullptr, QObject* parent = nullptr);
    ~YtDlpCaptionSource() override;

    // yt-dlp as found on PATH; empty when it is not there.
    static QString findProgram();

    const QString& program() const { return m_program; }

    bool isOnline() const override;
    void listTracks(const QString& videoId, std::function<void(const TrackList&)> done) override;
    // A track not listed yet is listed first; a code the listing does not hold gives no lines.
    void fetchTrack(const QString& videoId, const QString& languageCode,
                    std::function<void(const TrackText&)> done) override;
    void cancel() override;

private:
    struct Run {
        QProcess* process = nullptr;
        QByteArray output;
        QByteArray errors; // the end of the error output
        QString failure;   // set when the source itself ended the run
        std::function<void(const TrackList&, const QList<YtDlpTrack>&)> done;
    };

    void run(const QString& videoId, std::function<void(const TrackList&, const QList<YtDlpTrack>&)> done);
    void fetchListed(const YtDlpTrack* track, const QString& code,
                     std::function<void(const TrackText&)> done);
    void onFinished(QProcess* process);
    void stop(QProcess* process, const QString& failure);
    Run* runOf(QProcess* process);
    void later(std::function<void()> work);

    QString m_program;
    YtDlpLimits m_limits;
    std::function<bool()> m_connected;
    CaptionDownloader m_downloader;
    QList<Run> m_runs;
    // The last listing, so that fetching one of its tracks runs yt-dlp no second time.
    QString m_listedVideo;
    QList<YtDlpTrack> m_listedTracks;
    int m_cancelRound = 0;
};

} // namespace morvane
