#pragma once

#include "platform/Clipboard.h"
#include "platform/Launcher.h"
#include "platform/Messages.h"
#include "platform/Timing.h"

namespace morvane {

// The desktop services a window works through, handed to its constructor.
struct Services {
    Messages& messages;
    Launcher& launcher;
    Clipboard& clipboard;
    Timing& timing;
};

} // namespace morvane
