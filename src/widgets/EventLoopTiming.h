#pragma once

#include "platform/Timing.h"

namespace morvane {

// Real pauses on the event loop: a single-shot timer, so the window keeps handling events.
class EventLoopTiming final : public Timing {
public:
    void after(std::chrono::milliseconds delay, QObject* context, std::function<void()> then) override;
};

} // namespace morvane
