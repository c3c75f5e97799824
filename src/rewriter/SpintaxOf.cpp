#include "rewriter/SpintaxOf.h"

#include "platform/StringOps.h"
#include "rewriter/Spinner.h"

#include <algorithm>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// The text in another spelling (lower-cased, or case-folded), with where each of its characters
// comes from in the text. A space or a separator is always one character standing for one.
struct Spelling {
    QString text;
    std::vector<qsizetype> origin; // empty when every character stands at its own position

    qsizetype source(qsizetype at) const { return origin.empty() ? at : origin[std::size_t(at)]; }
};

// The code point at `at` and the number of UTF-16 units it takes.
std::pair<char32_t, qsizetype> codePoint(const QString& text, qsizetype at)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text.at(at + 1)), 2};
    return {c.unicode(), 1};
}

// Builds a spelling code point by code point, noting the origin of every unit it writes.
template <typename Convert> Spelling spellByCodePoint(const QString& text, Convert convert)
{
    Spelling spelling;
    spelling.text.reserve(text.size() + 8);
    spelling.origin.reserve(std::size_t(text.size()) + 8);
    for (qsizetype at = 0; at < text.size();) {
        const auto [code, units] = codePoint(text, at);
        if (code < 0x80) { // ASCII lower-cases and folds alike, in place
            spelling.text.append(QChar(code).toLower());
            spelling.origin.push_back(at++);
            continue;
        }
        const QString piece = convert(code);
        spelling.text.append(piece);
        spelling.origin.insert(spelling.origin.end(), std::size_t(piece.size()), at);
        at += units;
    }
    return spelling;
}

// What the lower-cased text of the steps holds. Only a few characters lower-case into more than
// one ("İ" into "i" and a combining dot); without them every character keeps its position.
Spelling lowerCased(const QString& text)
{
    QString lower = text.toLower();
    if (lower.size() == text.size())
        return {std::move(lower), {}};
    return spellByCodePoint(text, [](char32_t code) { return QString::fromUcs4(&code, 1).toLower(); });
}

QString lowerCasedAscii(const QString& text)
{
    QString lower(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), lower.begin(), lowerAscii);
    return lower;
}

// What case-insensitive comparison compares: every code point in its simple case folding.
Spelling caseFolded(const QString& text)
{
    QString folded = foldCase(text);
    if (folded.size() == text.size())
        return {std::move(folded), {}};
    return spellByCodePoint(text, [](char32_t code) { return foldCase(QString::fromUcs4(&code, 1)); });
}

// A place where a space, a term and a separator stand: one step of the rewrite (rule, term,
// separator) and the characters of the text it covers.
struct Place {
    qsizetype rule;
    qsizetype term;
    qsizetype separator;
    qsizetype start; // the space before the term
    qsizetype end;   // past the separator

    auto step() const { return std::tie(rule, term, separator); }
    bool operator<(const Place& other) const
    {
        return std::tie(rule, term, separator, start) <
               std::tie(other.rule, other.term, other.separator, other.start);
    }
};

// The positions of the separators of a text, in order.
std::vector<qsizetype> separatorsOf(QStringView text)
{
    std::vector<qsizetype> separators;
    separators.reserve(std::size_t(text.size() / 4 + 16));
    const UnitFinder finder(text,
                            {kTermSeparators[0], kTermSeparators[1], kTermSeparators[2], kTermSeparators[3]});
    for (qsizetype at = finder.next(0); at < text.size(); at = finder.next(at + 1))
        separators.push_back(at);
    return separators;
}

// Every place of the spelling where a space, a term of the index and a separator stand. The text
// is read as its segments (the stretches between separators), each looked up once; a place is then
// a walk through the index's tree from a space, one segment at a time.
std::vector<Place> placesIn(const Spelling& spelling, const RuleDatabase::TermIndex& index)
{
    using TermIndex = RuleDatabase::TermIndex;
    const QString& x = spelling.text;
    const std::vector<qsizetype> separators = separatorsOf(x);
    // The id of the segment after each separator but the last (the one after the last separator
    // ends no term: no separator follows it).
    std::vector<std::int32_t> segments(separators.empty() ? 0 : separators.size() - 1);
    for (std::size_t k = 0; k < segments.size(); ++k)
        segments[k] =
            index.segmentId(QStringView(x).sliced(separators[k] + 1, separators[k + 1] - separators[k] - 1));

    std::vector<Place> places;
    for (std::size_t first = 0; first < segments.size(); ++first) {
        if (x.at(separators[first]) != u' ')
            continue;
        std::int32_t node = index.first(segments[first]);
        for (std::size_t last = first + 1; node != TermIndex::kNone; ++last) {
            // The segments [first, last) spell the node's terms, and a separator ends them.
            const auto terms = index.terms(node);
            if (!terms.empty()) {
                const qsizetype at = separators[last];
                const qsizetype separator =
                    std::find(kTermSeparators.begin(), kTermSeparators.end(), x.at(at).unicode()) -
                    kTermSeparators.begin();
                for (const RuleDatabase::TermRef& ref : terms)
                    places.push_back({ref.rule, ref.term, separator, spelling.source(separators[first]),
                                      spelling.source(at) + 1});
            }
            if (last >= segments.size())
                break;
            node = index.next(node, x.at(separators[last]), segments[last]);
        }
    }
    std::sort(places.begin(), places.end());
    return places;
}

} // namespace

// A step looks for its term in the lower-cased text and then replaces every place where the term
// stands case-insensitively. Both kinds of places are found in one scan of the original text: what
// a replacement inserts holds no space, so no later place can reach into it, and a place of the
// original text is still in the text exactly when no earlier replacement took one of its
// characters. The steps are then taken in their order over the places.
SpintaxPlaces spintaxPlacesOf(const QString& source, const RuleDatabase& rules, RandomEngine& random)
{
    SpintaxPlaces result;
    result.text = spin(source, random);
    const QString& text = result.text;
    // ASCII lower-cases and folds alike.
    const bool ascii = isAscii(text);
    const Spelling lower = ascii ? Spelling{lowerCasedAscii(text), {}} : lowerCased(text);
    const Spelling folded = ascii ? lower : caseFolded(text);
    if (folded.origin.empty())
        result.folded = folded.text;
    const std::vector<Place> matched = placesIn(folded, rules.folded());
    // Mostly the two spellings are one text; then a term is in the lower-cased text exactly where
    // it matches and is its own case folding (a folded text holds no other), and one scan serves.
    const bool oneSpelling = lower.origin.empty() && folded.origin.empty() && lower.text == folded.text;
    const std::vector<Place> found = oneSpelling ? std::vector<Place>() : placesIn(lower, rules.asWritten());

    std::vector<bool> taken(std::size_t(text.size()), false);
    auto isFree = [&taken](const Place& place) {
        const auto from = taken.begin() + place.start;
        const auto to = taken.begin() + place.end;
        return std::find(from, to, true) == to;
    };
    std::vector<const Place*> replaced;
    for (auto step = matched.begin(); step != matched.end();) {
        const auto stepEnd = std::find_if(step, matched.end(),
                                          [&](const Place& place) { return place.step() != step->step(); });
        bool inLowerCasedText = false;
        if (oneSpelling) {
            const RuleDatabase::Rule& rule = rules.rules()[std::size_t(step->rule)];
            inLowerCasedText = rule.terms.at(step->term) == rule.foldedTerms.at(step->term) &&
                               std::any_of(step, stepEnd, isFree);
        } else {
            const auto [first, last] =
                std::equal_range(found.begin(), found.end(), *step,
                                 [](const Place& a, const Place& b) { return a.step() < b.step(); });
            inLowerCasedText = std::any_of(first, last, isFree);
        }
        if (inLowerCasedText) {
            // Left to right, a place is taken unless a place taken before overlaps it.
            for (auto place = step; place != stepEnd; ++place) {
                if (!isFree(*place))
                    continue;
                std::fill(taken.begin() + place->start, taken.begin() + place->end, true);
                replaced.push_back(&*place);
            }
        }
        step = stepEnd;
    }

    std::sort(replaced.begin(), replaced.end(),
              [](const Place* a, const Place* b) { return a->start < b->start; });
    result.places.reserve(replaced.size());
    for (const Place* place : replaced) {
        const QStringView covered = QStringView(text).sliced(place->start, place->end - place->start);
        result.places.push_back({place->start,
                                 place->end,
                                 {place->rule, place->term},
                                 place->separator,
                                 startsCapitalised(covered)});
    }
    return result;
}

QString insertion(const RuleDatabase& rules, const SpintaxPlace& place)
{
    return u"%%"_s + rules.markedGroup(place.term, place.capital) +
           (place.separator == 0 ? u"%%"_s : QString(QChar(kTermSeparators[std::size_t(place.separator)])));
}

QString spintaxOf(const SpintaxPlaces& found, const RuleDatabase& rules)
{
    const QString& text = found.text;
    QString result;
    result.reserve(text.size() + text.size() / 2);
    qsizetype copied = 0;
    for (const SpintaxPlace& place : found.places) {
        result.append(QStringView(text).sliced(copied, place.start - copied));
        result.append(insertion(rules, place));
        copied = place.end;
    }
    result.append(QStringView(text).sliced(copied));
    // "%" has no case: the exact comparison gives what the case-ignoring one would, faster.
    return replaceAll(result, u"%%"_s, u" "_s, Qt::CaseSensitive);
}

QString spintaxOf(const QString& source, const RuleDatabase& rules, RandomEngine& random)
{
    return spintaxOf(spintaxPlacesOf(source, rules, random), rules);
}

} // namespace morvane
