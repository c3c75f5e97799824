#pragma once

namespace morvane::test {

// A TCP port of 127.0.0.1 that nothing listens on at the moment.
int freeLoopbackPort();

} // namespace morvane::test
