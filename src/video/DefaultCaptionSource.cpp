#include "video/DefaultCaptionSource.h"

#include "video/TimedTextClient.h"
#include "video/TimedTextFormat.h"
#include "video/VideoLogging.h"
#include "video/VideoTexts.h"
#include "video/YtDlpCaptionSource.h"

namespace morvane {

std::unique_ptr<CaptionSource> defaultCaptionSource()
{
    QUrl base(videotexts::kDefaultTimedTextBase);
    const QString configured = qEnvironmentVariable(videotexts::kTimedTextBaseVariable);
    // yt-dlp follows the platform's changes; the timed-text endpoint is asked only when it is
    // configured or yt-dlp is missing.
    if (configured.isEmpty()) {
        if (const QString ytDlp = YtDlpCaptionSource::findProgram(); !ytDlp.isEmpty())
            return std::make_unique<YtDlpCaptionSource>(ytDlp);
    } else {
        const QUrl url(configured, QUrl::StrictMode);
        if (isUsableBase(url))
            base = url;
        else
            qCWarning(lcVideo) << videotexts::kTimedTextBaseVariable
                               << "is no http or https address:" << configured << "- using"
                               << base.toString();
    }
    return std::make_unique<TimedTextClient>(base);
}

} // namespace morvane
