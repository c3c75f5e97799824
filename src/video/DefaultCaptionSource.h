#pragma once

#include "video/CaptionSource.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace morvane {

// The caption sources a user can choose between.
enum class CaptionSourceKind {
    TimedText, // the timed-text endpoint
    YtDlp,     // yt-dlp as found on PATH
};

// The name a kind is remembered and given on the command line by: "timedtext" or "yt-dlp".
QString captionSourceName(CaptionSourceKind kind);
// The kind of such a name; nothing for any other text.
std::optional<CaptionSourceKind> captionSourceKindOf(const QString& name);

// yt-dlp when it is found on PATH and no timed-text endpoint is configured (MORVANE_TIMEDTEXT_URL),
// else the timed-text endpoint.
CaptionSourceKind defaultCaptionSourceKind();

// A source of that kind as the windows use it outside tests: yt-dlp as found on PATH (when it is not
// found, every request fails saying yt-dlp could not be started), or the timed-text endpoint, at the
// address in the environment variable MORVANE_TIMEDTEXT_URL when that holds an http or https address.
std::unique_ptr<CaptionSource> makeCaptionSource(CaptionSourceKind kind);

// Makes a new source of a kind: makeCaptionSource, or a stand-in in tests.
using CaptionSourceFactory = std::function<std::unique_ptr<CaptionSource>(CaptionSourceKind)>;

// The source of the default kind.
std::unique_ptr<CaptionSource> defaultCaptionSource();

} // namespace morvane
