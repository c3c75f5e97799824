/*
 * Runs a callback once after a delay, without blocking the event loop.
 */
#include "widgets/EventLoopTiming.h"

#include <QTimer>

namespace morvane {

void EventLoopTiming::after(std::chrono::milliseconds delay, QObject* context, std::function<void()> then)
{
    // If `context` is destroyed first, the callback never runs.
    QTimer::singleShot(delay, context, std::move(then));
}

} // namespace morvane
