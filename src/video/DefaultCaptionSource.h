#pragma once

#include "video/CaptionSource.h"

#include <memory>

namespace morvane {

// The caption source the windows use outside tests: yt-dlp when it is found on PATH, else the
// timed-text endpoint; the environment variable MORVANE_TIMEDTEXT_URL, when it holds an http or https
// address, chooses the timed-text endpoint at that address.
std::unique_ptr<CaptionSource> defaultCaptionSource();

} // namespace morvane
