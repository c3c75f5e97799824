#include "rewriter/RewriteChecker.h"

#include "platform/StringOps.h"
#include "rewriter/TextShape.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// Words of the model around a place: at most this many on each side.
constexpr int kContextWords = 2;
// How far the context is looked for, in characters.
constexpr qsizetype kContextReach = 120;

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// The group's alternatives, spaces as spaces; nullopt for a group the check leaves as it is
// (nested braces).
std::optional<QStringList> alternativesOf(const QString& markedGroup)
{
    if (markedGroup.size() < 2 || !markedGroup.startsWith(u'{') || !markedGroup.endsWith(u'}'))
        return std::nullopt;
    const QStringView inner = QStringView(markedGroup).sliced(1, markedGroup.size() - 2);
    if (inner.contains(u'{') || inner.contains(u'}'))
        return std::nullopt;
    QStringList alternatives;
    for (const QStringView piece : inner.split(u'|')) {
        if (!piece.isEmpty())
            alternatives.append(piece.toString().replace(u"%%"_s, u" "_s));
    }
    return alternatives;
}

// A stretch of text as the model's words: lower case, apostrophes as "'", hyphens splitting
// words. Anything that ends a sentence (or a clause the model would not read across) is written
// as the token "." .
QStringList modelTokens(QStringView text)
{
    QStringList tokens;
    QString word;
    const auto flush = [&] {
        while (word.startsWith(u'\''))
            word.remove(0, 1);
        while (word.endsWith(u'\''))
            word.chop(1);
        if (!word.isEmpty())
            tokens.append(word.toLower());
        word.clear();
    };
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size;) {
        const QChar c = text.at(at);
        if (c.isLetterOrNumber()) {
            word.append(c);
            ++at;
            continue;
        }
        if (c == u'\'' || c == u'\u2019') {
            word.append(u'\'');
            ++at;
            continue;
        }
        if (text.sliced(at).startsWith(u"&#39;") || text.sliced(at).startsWith(u"&#8217;") ||
            text.sliced(at).startsWith(u"&rsquo;")) {
            word.append(u'\'');
            at = text.indexOf(u';', at) + 1;
            continue;
        }
        flush();
        if (c == u'<') { // tags stand for nothing
            const qsizetype close = text.indexOf(u'>', at);
            at = close < 0 ? size : close + 1;
            continue;
        }
        if (c == u'&') { // other entities end what the model reads
            const qsizetype close = text.indexOf(u';', at);
            tokens.append(u"."_s);
            at = close < 0 || close - at > 10 ? at + 1 : close + 1;
            continue;
        }
        if (c == u' ' || c == u',' || c == u'-' || c == u'\t')
            ++at;
        else {
            tokens.append(u"."_s);
            ++at;
        }
    }
    flush();
    return tokens;
}

// The ids of a term's words; nullopt when the model does not know one of them.
std::optional<std::vector<int>> termIds(const LanguageModel& model, const QString& term)
{
    const QStringList tokens = modelTokens(term);
    std::vector<int> ids;
    for (const QString& token : tokens) {
        const int id = token == u"."_s ? LanguageModel::kUnknown : model.wordId(token);
        if (id == LanguageModel::kUnknown)
            return std::nullopt;
        ids.push_back(id);
    }
    if (ids.empty())
        return std::nullopt;
    return ids;
}

// The sum of log10 P(word | the two before it) over sequence[from...].
double sequenceScore(const LanguageModel& model, const std::vector<int>& sequence, std::size_t from)
{
    double sum = 0.0;
    for (std::size_t i = from; i < sequence.size(); ++i) {
        int history[2] = {0, 0};
        int count = 0;
        for (std::size_t back = 1; back <= 2 && back <= i; ++back)
            history[count++] = sequence[i - back];
        sum += model.log10Probability(sequence[i], history, count);
    }
    return sum;
}

// How well a term fits between its neighbours: the log10 probability of the term and the words
// after it given the words before, minus that of the term on its own.
double fit(const LanguageModel& model, const std::vector<int>& left, const std::vector<int>& term,
           const std::vector<int>& right)
{
    std::vector<int> sequence = left;
    sequence.insert(sequence.end(), term.begin(), term.end());
    sequence.insert(sequence.end(), right.begin(), right.end());
    return sequenceScore(model, sequence, left.size()) - sequenceScore(model, term, 0);
}

// The model's words before a place, oldest first: up to two, after the sentence start when it is
// near. A word the model does not know cuts the context there.
std::vector<int> leftContext(const LanguageModel& model, QStringView text, qsizetype start)
{
    qsizetype from = start;
    while (from > 0 && start - from < kContextReach && !isLineEnd(text.at(from - 1)))
        --from;
    const bool lineStart = from == 0 || isLineEnd(text.at(from - 1));
    const QStringList tokens = modelTokens(text.sliced(from, start - from));
    std::vector<int> ids;
    qsizetype i = tokens.size() - 1;
    for (; i >= 0 && qsizetype(ids.size()) < kContextWords; --i) {
        if (tokens.at(i) == u"."_s)
            break;
        const int id = model.wordId(tokens.at(i));
        if (id == LanguageModel::kUnknown)
            return {ids.rbegin(), ids.rend()};
        ids.push_back(id);
    }
    if (qsizetype(ids.size()) < kContextWords && (i >= 0 || lineStart) && model.sentenceStart() >= 0)
        ids.push_back(model.sentenceStart());
    return {ids.rbegin(), ids.rend()};
}

// The model's words after a place: up to two, then the sentence end when it is near.
std::vector<int> rightContext(const LanguageModel& model, QStringView text, qsizetype end, bool sentenceEnds)
{
    std::vector<int> ids;
    if (sentenceEnds) {
        if (model.sentenceEnd() >= 0)
            ids.push_back(model.sentenceEnd());
        return ids;
    }
    qsizetype to = end;
    while (to < text.size() && to - end < kContextReach && !isLineEnd(text.at(to)))
        ++to;
    const bool lineEnd = to == text.size() || isLineEnd(text.at(to));
    const QStringList tokens = modelTokens(text.sliced(end, to - end));
    qsizetype i = 0;
    for (; i < tokens.size() && qsizetype(ids.size()) < kContextWords; ++i) {
        if (tokens.at(i) == u"."_s)
            break;
        const int id = model.wordId(tokens.at(i));
        if (id == LanguageModel::kUnknown)
            return ids;
        ids.push_back(id);
    }
    if (qsizetype(ids.size()) < kContextWords && (i < tokens.size() || lineEnd) && model.sentenceEnd() >= 0)
        ids.push_back(model.sentenceEnd());
    return ids;
}

} // namespace

RewriteChecker::RewriteChecker(std::shared_ptr<const LanguageModel> model, double margin)
    : m_model(std::move(model)), m_margin(margin)
{
}

std::vector<RewriteChecker::CheckedPlace> RewriteChecker::check(const SpintaxPlaces& found,
                                                                const RuleDatabase& rules) const
{
    const QStringView text = found.text;
    const auto quoted = quotedRanges(text);
    const ArticleRegister articleRegister(text);
    auto nextQuote = quoted.begin();
    qsizetype lineStart = -1;
    qsizetype lineEnd = -1;
    bool heading = false;

    std::vector<CheckedPlace> checked;
    checked.reserve(found.places.size());
    for (const SpintaxPlace& place : found.places) {
        CheckedPlace result;
        result.place = place;
        result.original = text.sliced(place.start + 1, place.end - place.start - 2).toString();
        const qsizetype termStart = place.start + 1;
        while (nextQuote != quoted.end() && nextQuote->second <= termStart)
            ++nextQuote;
        result.quoted = nextQuote != quoted.end() && nextQuote->first <= termStart;
        if (result.quoted) {
            checked.push_back(std::move(result));
            continue;
        }
        if (termStart >= lineEnd) {
            lineStart = termStart;
            while (lineStart > 0 && !isLineEnd(text.at(lineStart - 1)))
                --lineStart;
            lineEnd = termStart;
            while (lineEnd < text.size() && !isLineEnd(text.at(lineEnd)))
                ++lineEnd;
            heading = isTitleCaseLine(text.sliced(lineStart, lineEnd - lineStart));
        }
        result.heading = heading;

        const std::optional<QStringList> alternatives = alternativesOf(rules.markedGroup(place.term, false));
        if (!alternatives) {
            result.unchecked = true;
            checked.push_back(std::move(result));
            continue;
        }
        std::optional<std::vector<int>> original;
        std::vector<int> left;
        std::vector<int> right;
        double originalFit = 0.0;
        if (m_model) {
            original = termIds(*m_model, result.original);
            if (original) {
                left = leftContext(*m_model, text, place.start);
                const QChar separator = text.at(place.end - 1);
                right = rightContext(*m_model, text, place.end, separator == u'.' || separator == u':');
                originalFit = fit(*m_model, left, *original, right);
            }
        }
        for (const QString& alternative : *alternatives) {
            Alternative entry;
            if (heading)
                entry.text = toHeadingCase(alternative);
            else if (place.capital)
                entry.text = capitaliseAlternatives(u"{"_s + alternative + u"}"_s).sliced(1).chopped(1);
            else
                entry.text = alternative;
            if (original) {
                if (const auto ids = termIds(*m_model, alternative)) {
                    entry.judged = true;
                    entry.difference = fit(*m_model, left, *ids, right) - originalFit;
                    entry.kept = entry.difference >= -m_margin;
                }
            }
            entry.clash = articleRegister.clash(alternative, result.original);
            if (entry.clash != ArticleRegister::Clash::None)
                entry.kept = false;
            result.alternatives.push_back(std::move(entry));
        }
        checked.push_back(std::move(result));
    }
    return checked;
}

QString RewriteChecker::spintax(const SpintaxPlaces& found, const RuleDatabase& rules) const
{
    const QString& text = found.text;
    QString result;
    result.reserve(text.size() + text.size() / 2);
    qsizetype copied = 0;
    for (const CheckedPlace& checked : check(found, rules)) {
        const SpintaxPlace& place = checked.place;
        QStringList kept;
        const bool literal = checked.unchecked;
        for (const Alternative& alternative : checked.alternatives) {
            if (alternative.kept)
                kept.append(replaceAll(alternative.text, u" "_s, u"%%"_s, Qt::CaseSensitive));
        }
        if (!literal && kept.isEmpty())
            continue; // the place keeps its text
        result.append(QStringView(text).sliced(copied, place.start - copied));
        if (literal)
            result.append(insertion(rules, place));
        else
            result.append(u"%%{"_s + kept.join(u'|') + u"}"_s +
                          (place.separator == 0
                               ? u"%%"_s
                               : QString(QChar(kTermSeparators[std::size_t(place.separator)]))));
        copied = place.end;
    }
    result.append(QStringView(text).sliced(copied));
    return replaceAll(result, u"%%"_s, u" "_s, Qt::CaseSensitive);
}

} // namespace morvane
