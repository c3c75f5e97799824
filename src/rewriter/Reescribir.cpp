#include "rewriter/Reescribir.h"

#include "platform/StringOps.h"
#include "rewriter/Spinner.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

QString withSpaceMarks(const QString& text)
{
    return Replace(text, u" "_s, u"%%"_s, kCompareExact);
}

// What replaces " term" + separator: the marked space, the group and the separator.
QString insertion(const QString& group, qsizetype separator)
{
    return u"%%"_s + group +
           (separator == 0 ? u"%%"_s : QString(QChar(kTermSeparators[std::size_t(separator)])));
}

// One rule applied to the whole text, step by step.
void applyByScanning(QString& text, const RuleDatabase::Rule& rule)
{
    for (const RuleDatabase::Term& term : rule.terms) {
        for (std::size_t s = 0; s < kTermSeparators.size(); ++s) {
            const QString find = u' ' + term.text + QChar(kTermSeparators[s]);
            if (text.toLower().contains(find))
                text = ReplaceTerm(text, find, insertion(term.group, qsizetype(s)), kCompareIgnoreCase);
        }
    }
}

// True when lower-casing keeps every position of the text and agrees with case-insensitive
// comparison, so the lower-cased text can stand for both.
bool lowersInPlace(const QString& text, const QString& lower)
{
    if (lower.size() != text.size())
        return false;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSurrogate())
            return lower == text.toCaseFolded(); // rare: compare whole code points
        if (c.toCaseFolded() != lower.at(i))
            return false;
    }
    return true;
}

// Rules [first, last) of the database, none of which needs a text scan, applied in one pass over
// the text: every place where a space, a term and a separator stand is found at once, and the
// places are then taken in the order of the steps (rule, term, separator, position), skipping
// places that overlap a place taken before. What a replacement inserts holds no space, so no
// later place can reach into it; places are therefore taken in the original text.
QString applyIndexed(const QString& text, const QString& lower, const RuleDatabase& rules, qsizetype first,
                     qsizetype last)
{
    struct Place {
        qsizetype rule;
        qsizetype term;
        qsizetype separator;
        qsizetype start; // the space before the term
        qsizetype end;   // past the separator
    };
    std::vector<Place> places;
    const qsizetype size = lower.size();
    const qsizetype longest = rules.longestTerm();
    for (qsizetype start = 0; start < size; ++start) {
        if (lower.at(start) != u' ')
            continue;
        // Only terms that begin with the word after the space can stand here.
        const qsizetype bound = std::min(size, start + 2 + longest);
        qsizetype at = start + 1;
        while (at < bound && !isTermSeparator(lower.at(at)))
            ++at;
        if (at >= bound)
            continue;
        const qsizetype wordEnd = at;
        const RuleDatabase::Segment* segment =
            rules.segment(QStringView(lower).sliced(start + 1, wordEnd - start - 1));
        if (!segment)
            continue;
        const qsizetype stop = std::min(size, start + 2 + segment->longest);
        for (; at < stop; ++at) {
            const QChar c = lower.at(at);
            if (!isTermSeparator(c) || at == start + 1)
                continue;
            const auto* terms = at == wordEnd
                                    ? segment->terms
                                    : rules.find(QStringView(lower).sliced(start + 1, at - start - 1));
            if (!terms)
                continue;
            const qsizetype separator =
                std::find(kTermSeparators.begin(), kTermSeparators.end(), c.unicode()) -
                kTermSeparators.begin();
            for (const RuleDatabase::TermRef& ref : *terms) {
                if (ref.rule >= first && ref.rule < last)
                    places.push_back({ref.rule, ref.term, separator, start, at + 1});
            }
        }
    }
    if (places.empty())
        return text;
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return std::tie(a.rule, a.term, a.separator, a.start) <
               std::tie(b.rule, b.term, b.separator, b.start);
    });

    // In the order of the steps, and left to right within a step, a place is taken unless a place
    // taken before (in an earlier step or earlier in this one) overlaps it.
    std::vector<bool> taken(std::size_t(size), false);
    std::vector<const Place*> replaced;
    for (const Place& place : places) {
        const auto from = taken.begin() + place.start;
        const auto to = taken.begin() + place.end;
        if (std::find(from, to, true) != to)
            continue;
        std::fill(from, to, true);
        replaced.push_back(&place);
    }

    std::sort(replaced.begin(), replaced.end(),
              [](const Place* a, const Place* b) { return a->start < b->start; });
    QString result;
    result.reserve(text.size() + text.size() / 2);
    qsizetype copied = 0;
    for (const Place* place : replaced) {
        result.append(QStringView(text).sliced(copied, place->start - copied));
        const RuleDatabase::Term& term =
            rules.rules()[std::size_t(place->rule)].terms[std::size_t(place->term)];
        const bool capital =
            startsCapitalised(QStringView(text).sliced(place->start, place->end - place->start));
        result.append(insertion(capital ? term.capitalGroup : term.group, place->separator));
        copied = place->end;
    }
    result.append(QStringView(text).sliced(copied));
    return result;
}

} // namespace

QString ReplaceTerm(const QString& text, const QString& find, const QString& replacement, int compare)
{
    if (find.isEmpty())
        return text;
    const QString marked = withSpaceMarks(replacement);
    const QString capitalMarked = capitaliseAlternatives(marked);
    const Qt::CaseSensitivity cs = compare == kCompareIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(find, 0, cs); at >= 0; at = text.indexOf(find, from, cs)) {
        result.append(QStringView(text).sliced(from, at - from));
        result.append(startsCapitalised(QStringView(text).sliced(at, find.size())) ? capitalMarked : marked);
        from = at + find.size();
    }
    result.append(QStringView(text).sliced(from));
    return result;
}

QString Reescribir(const QString& source, const RuleDatabase& rules, RandomEngine& random)
{
    QString text = Spin(source, random);
    const std::vector<RuleDatabase::Rule>& all = rules.rules();
    const qsizetype count = qsizetype(all.size());
    qsizetype next = 0;
    while (next < count) {
        QString lower = text.toLower();
        if (!lowersInPlace(text, lower)) {
            // Some character of the text compares differently: every remaining rule by scanning.
            for (; next < count; ++next)
                applyByScanning(text, all[std::size_t(next)]);
            break;
        }
        qsizetype last = next;
        while (last < count && !all[std::size_t(last)].needsTextScan)
            ++last;
        if (last > next)
            text = applyIndexed(text, lower, rules, next, last);
        if (last < count)
            applyByScanning(text, all[std::size_t(last)]);
        next = last + 1;
    }
    // "%" has no case: the exact comparison gives what the case-ignoring one would, faster.
    return Replace(text, u"%%"_s, u" "_s, kCompareExact);
}

} // namespace morvane
