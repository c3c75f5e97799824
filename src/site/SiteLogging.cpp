/*
 * Defines the site library's warning category, logged as "morvane.site".
 */
#include "site/SiteLogging.h"

namespace morvane {

Q_LOGGING_CATEGORY(lcSite, "morvane.site")

} // namespace morvane
