#pragma once

#include "video/CaptionSource.h"

#include <memory>

namespace morvane {

// The caption source the windows use outside tests: the timed-text endpoint, at the address the
// environment variable MORVANE_TIMEDTEXT_URL gives when that holds an http or https address.
std::unique_ptr<CaptionSource> defaultCaptionSource();

} // namespace morvane
