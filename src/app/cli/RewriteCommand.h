#pragma once

#include <QStringList>

namespace morvane::cli {

// `morvane-cli rewrite [--rules FILE] [--spintax] [--seed N] [FILE]`; `arguments` start with the
// command's name.
int runRewrite(const QStringList& arguments);

} // namespace morvane::cli
