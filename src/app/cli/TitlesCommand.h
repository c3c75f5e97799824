#pragma once

#include <QStringList>

namespace morvane::cli {

// `morvane-cli titles --keywords FILE [--patterns FILE] [--seed N]`; `arguments` start with the
// command's name.
int runTitles(const QStringList& arguments);

} // namespace morvane::cli
