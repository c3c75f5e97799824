#pragma once

#include <QObject>
#include <chrono>
#include <functional>

namespace morvane {

// Pauses of a window ("a short pause between slots", "a second between videos"). The window goes
// on handling events meanwhile; tests shorten or record the pauses.
class Timing {
public:
    virtual ~Timing() = default;
    // Calls `then` on `context`'s thread once `delay` has passed, unless `context` is gone by then.
    virtual void after(std::chrono::milliseconds delay, QObject* context, std::function<void()> then) = 0;
};

} // namespace morvane
