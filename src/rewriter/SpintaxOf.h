#pragma once

#include "platform/RandomEngine.h"
#include "rewriter/RuleDatabase.h"

#include <QString>

namespace morvane {

// The spintax of an article. The source is spun once; then, for every rule in file order, every
// term in order and the separators " ", ",", "." and ":" in that order: when the lower-cased text
// holds a space, the term and the separator, every place where they stand (case ignored) is
// replaced by the space, the rule's other terms as a group and the separator; a capitalised word
// gets capitalised alternatives, so a sentence keeps its capital. Spaces of what a replacement
// inserts are written as "%%" until the end, so nothing inserted is found again; then every "%%"
// becomes a space.
//
// The text is scanned once, for the terms of the whole database at once, whatever the text and
// the rules hold; the result is always that of the steps above.
QString spintaxOf(const QString& source, const RuleDatabase& rules, RandomEngine& random);

} // namespace morvane
