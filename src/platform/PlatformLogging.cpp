/*
 * Defines the platform library's logging category, named "morvane.platform".
 */
#include "platform/PlatformLogging.h"

namespace morvane {

Q_LOGGING_CATEGORY(lcPlatform, "morvane.platform")

} // namespace morvane
