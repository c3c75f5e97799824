#pragma once

#include <QLoggingCategory>

namespace morvane {

// Warnings of the publishing: failures it reports and the details behind them.
Q_DECLARE_LOGGING_CATEGORY(lcPublish)

} // namespace morvane
