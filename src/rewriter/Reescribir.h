#pragma once

#include "platform/RandomEngine.h"
#include "rewriter/RuleDatabase.h"

#include <QString>

namespace morvane {

// Every occurrence of `find` in `text` (compared in the given mode), non-overlapping, left to
// right, replaced by `replacement` with each of its spaces written as "%%". Where the occurrence
// begins with a capital, so does every alternative of the replacement.
QString ReplaceTerm(const QString& text, const QString& find, const QString& replacement, int compare);

// The spintax of an article. The source is spun once; then, for every rule in file order, every
// term in order and the separators " ", ",", "." and ":" in that order, each place where a space,
// the term and the separator stand in the lower-cased text is replaced by the space, the rule's
// other terms as a group and the separator; a capitalised word gets capitalised alternatives, so
// a sentence keeps its capital. Spaces of what a replacement inserts are written as "%%" until the end, so
// nothing inserted is found again; then every "%%" becomes a space.
//
// The text is scanned once for the terms of the whole database; rules whose terms could match
// inserted text or compare differently in lower case (and texts holding such characters) take
// the step-by-step path, so the result is always that of the steps above.
QString Reescribir(const QString& source, const RuleDatabase& rules, RandomEngine& random);

} // namespace morvane
