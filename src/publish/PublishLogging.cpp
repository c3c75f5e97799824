/*
 * Defines the lcPublish logging category the header declares, named "morvane.publish".
 */
#include "publish/PublishLogging.h"

namespace morvane {

Q_LOGGING_CATEGORY(lcPublish, "morvane.publish")

} // namespace morvane
