#pragma once

#include <QStringList>

namespace morvane::cli {

// `morvane-cli build ...` and `morvane-cli demo ...`; `arguments` start with the command's name.
int runBuild(const QStringList& arguments);
int runDemo(const QStringList& arguments);

} // namespace morvane::cli
