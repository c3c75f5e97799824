#pragma once

#include <QLoggingCategory>

namespace morvane {

// Warnings of the rewriter library: failures it handles without a message to the user.
Q_DECLARE_LOGGING_CATEGORY(lcRewriter)

} // namespace morvane
