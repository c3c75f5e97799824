#pragma once

#include <QStringList>

namespace morvane::cli {

// `morvane-cli publish ...`; `arguments` start with the command's name.
int runPublish(const QStringList& arguments);

} // namespace morvane::cli
