#pragma once

namespace morvane {

// Whether the computer is connected to a network, as the system's network information says. Where
// the system gives no such information, it counts as connected.
bool isConnectedToInternet();

} // namespace morvane
