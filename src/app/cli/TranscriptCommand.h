#pragma once

#include <QStringList>

namespace morvane::cli {

// `morvane-cli transcript [--base-url URL] [--timeout SECONDS] [--list] [--lang CODE] ID`;
// `arguments` start with the command's name.
int runTranscript(const QStringList& arguments);

} // namespace morvane::cli
