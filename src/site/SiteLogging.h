#pragma once

#include <QLoggingCategory>

namespace morvane {

// Warnings of the site library: failures it handles without a message to the user.
Q_DECLARE_LOGGING_CATEGORY(lcSite)

} // namespace morvane
