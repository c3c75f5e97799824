#pragma once

#include "platform/RandomEngine.h"

#include <QString>

namespace morvane {

// One random variant of a spintax text: every group in braces is replaced by one of its
// alternatives (separated by bars), each alternative of a group equally likely. Nested groups
// resolve inside the chosen alternative, empty alternatives are allowed ("{}" gives nothing), and a
// group of one alternative yields it. An unclosed "{", a stray "}" and bars outside groups stay in
// the text as they are; there is no escape character.
QString spin(const QString& spinText, RandomEngine& random);

} // namespace morvane
