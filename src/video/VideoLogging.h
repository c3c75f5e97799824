#pragma once

#include <QLoggingCategory>

namespace morvane {

// The video library's details: failures reach the user as messages; the details show with
// QT_LOGGING_RULES="morvane.video.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcVideo)

} // namespace morvane
