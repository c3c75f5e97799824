#pragma once

#include <QLoggingCategory>

namespace morvane {

// Warnings of the platform library: failures it handles without a message to the user.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

} // namespace morvane
