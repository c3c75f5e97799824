#pragma once

#include "model/BuildInput.h"

#include <QStringList>

namespace morvane {

// What looks wrong with a build's input although the build would run: the same article in two
// slots, an empty site name, an ad button that links nowhere ("" or just "http://"), a site address
// that is no http(s)://host/ address. One line for each, in that order; empty when all is well.
QStringList buildWarnings(const BuildInput& input);

// True for a button address that leads nowhere: empty, or a scheme with nothing after it.
bool isDeadButtonAddress(const QString& address);

} // namespace morvane
