/*
 * Defines the video category; only warnings and worse show by default.
 */
#include "video/VideoLogging.h"

namespace morvane {

Q_LOGGING_CATEGORY(lcVideo, "morvane.video", QtWarningMsg)

} // namespace morvane
