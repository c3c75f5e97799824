/*
 * Maps caption source kinds to their names and back, and builds a source. yt-dlp is used when it
 * is found and no timed-text base is configured. Otherwise a TimedTextClient is built for the
 * default base, or for a valid configured one.
 */
#include "video/DefaultCaptionSource.h"

#include "video/TimedTextClient.h"
#include "video/TimedTextFormat.h"
#include "video/VideoLogging.h"
#include "video/VideoTexts.h"
#include "video/YtDlpCaptionSource.h"

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

const QString kTimedTextName = u"timedtext"_s;
const QString kYtDlpName = u"yt-dlp"_s;

} // namespace

QString captionSourceName(CaptionSourceKind kind)
{
    // Every kind other than YtDlp is named timedtext.
    return kind == CaptionSourceKind::YtDlp ? kYtDlpName : kTimedTextName;
}

std::optional<CaptionSourceKind> captionSourceKindOf(const QString& name)
{
    if (name == kYtDlpName)
        return CaptionSourceKind::YtDlp;
    if (name == kTimedTextName)
        return CaptionSourceKind::TimedText;
    // Names must match exactly; any other name gives no kind.
    return std::nullopt;
}

CaptionSourceKind defaultCaptionSourceKind()
{
    // yt-dlp follows the platform's changes; the timed-text endpoint is asked only when it is
    // configured or yt-dlp is missing.
    if (qEnvironmentVariableIsEmpty(videotexts::kTimedTextBaseVariable) &&
        !YtDlpCaptionSource::findProgram().isEmpty())
        return CaptionSourceKind::YtDlp;
    return CaptionSourceKind::TimedText;
}

std::unique_ptr<CaptionSource> makeCaptionSource(CaptionSourceKind kind)
{
    if (kind == CaptionSourceKind::YtDlp) {
        const QString found = YtDlpCaptionSource::findProgram();
        // When the program is not found, the bare program name is used, so asking for YtDlp by
        // name still builds a source.
        return std::make_unique<YtDlpCaptionSource>(found.isEmpty() ? videotexts::kYtDlpProgram : found);
    }
    QUrl base(videotexts::kDefaultTimedTextBase);
    if (const QString configured = qEnvironmentVariable(videotexts::kTimedTextBaseVariable);
        !configured.isEmpty()) {
        const QUrl url(configured, QUrl::StrictMode);
        // An unusable configured address is logged and the default base kept.
        if (isUsableBase(url))
            base = url;
        else
            qCWarning(lcVideo) << videotexts::kTimedTextBaseVariable
                               << "is no http or https address:" << configured << "- using"
                               << base.toString();
    }
    return std::make_unique<TimedTextClient>(base);
}

std::unique_ptr<CaptionSource> defaultCaptionSource()
{
    return makeCaptionSource(defaultCaptionSourceKind());
}

} // namespace morvane
