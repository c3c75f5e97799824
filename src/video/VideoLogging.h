#pragma once

#include <QLoggingCategory>

namespace morvane {

// Details of failed caption requests and runs: the user sees a message, the details show with
// QT_LOGGING_RULES="morvane.video.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcVideo)

} // namespace morvane
