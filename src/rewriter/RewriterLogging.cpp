/*
 * Defines the rewriter's logging category, named "morvane.rewriter", which the header declares.
 */
#include "rewriter/RewriterLogging.h"

namespace morvane {

Q_LOGGING_CATEGORY(lcRewriter, "morvane.rewriter")

} // namespace morvane
