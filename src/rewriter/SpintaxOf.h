#pragma once

#include "platform/RandomEngine.h"
#include "rewriter/RuleDatabase.h"

#include <QString>
#include <vector>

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

// A place the rewrite replaces: the characters of the spun text it covers (the space before the
// term up to and including the separator), the term, the separator's index in kTermSeparators, and
// whether the matched text is capitalised.
struct SpintaxPlace {
    qsizetype start;
    qsizetype end;
    RuleDatabase::TermRef term;
    qsizetype separator;
    bool capital;
};

// The source spun once and the places the rewrite replaces in it, in text order.
struct SpintaxPlaces {
    QString text;
    // The text case-folded, when every unit keeps its place in it (so a case-insensitive search of
    // the text is an exact search of this); empty otherwise.
    QString folded;
    std::vector<SpintaxPlace> places;
};

// The first half of spintaxOf: the spun source and its places, the random engine drawn exactly as
// spintaxOf draws it.
SpintaxPlaces spintaxPlacesOf(const QString& source, const RuleDatabase& rules, RandomEngine& random);

// The second half: every place replaced by its marked group, then every "%%" a space.
QString spintaxOf(const SpintaxPlaces& found, const RuleDatabase& rules);

// What replaces one place: the space as "%%", the group (spaces as "%%") and the separator.
QString insertion(const RuleDatabase& rules, const SpintaxPlace& place);

} // namespace morvane
