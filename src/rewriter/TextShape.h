#pragma once

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

namespace morvane {

// The stretches of a text between quotation marks, as [from, to) ranges after the opening mark, in
// text order. Double quotation marks count straight ("), curly (U+201C, U+201D) and as the entities a
// build writes (&#34;, &quot;, &#8220;, &#8221;, &ldquo;, &rdquo;, &#x201C;, &#x201D;); a straight
// mark opens or closes whichever is due. A single curly opening mark (U+2018, &#8216;, &lsquo;) opens
// a quotation that the next right single mark or apostrophe not followed by a letter closes. A
// quotation still open at a line end ends there: an unbalanced mark quotes the rest of its
// paragraph, as a quotation that runs over several paragraphs opens every one of them.
std::vector<std::pair<qsizetype, qsizetype>> quotedRanges(QStringView text);

// The length of the apostrophe at `at`: 1 for a straight or curly one (U+2019), the entity's length
// for those a build writes (&#39;, &#8217;, &rsquo;, case ignored); 0 when none stands there.
qsizetype apostropheAt(QStringView text, qsizetype at);

// True when a line reads as a heading in title case: of its words other than the small ones a
// heading keeps in lower case ("a", "of", "to", ...), at least two, and at least three quarters of
// them, begin with a capital. Tags and entities are no words.
bool isTitleCaseLine(QStringView line);

// A phrase in heading case: every word capitalised (after a hyphen too) except the small words,
// which are written in lower case: "are in a position to" gives "Are in a Position to".
QString toHeadingCase(const QString& phrase);

// True when the word is one a title-case heading keeps in lower case.
bool isSmallHeadingWord(QStringView word);

} // namespace morvane
