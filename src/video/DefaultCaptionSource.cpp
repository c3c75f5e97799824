#include "video/DefaultCaptionSource.h"

#include "video/TimedTextClient.h"
#include "video/TimedTextFormat.h"
#include "video/VideoLogging.h"
#include "video/VideoTexts.h"

namespace morvane {

std::unique_ptr<CaptionSource> defaultCaptionSource()
{
    QUrl base(videotexts::kDefaultTimedTextBase);
    const QString configured = qEnvironmentVariable(videotexts::kTimedTextBaseVariable);
    if (!configured.isEmpty()) {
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
