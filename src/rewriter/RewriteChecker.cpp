#include "rewriter/RewriteChecker.h"

#include "platform/StringOps.h"
#include "rewriter/Spinner.h"
#include "rewriter/TextShape.h"

#include <algorithm>
#include <array>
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

// A letter or a digit: ASCII ones by a table, the others by their Unicode category.
bool isLetterOrDigit(QChar c)
{
    static constexpr auto kAscii = [] {
        std::array<bool, 128> table{};
        for (char16_t u = 0; u < 128; ++u)
            table[u] = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        return table;
    }();
    return c.unicode() < 0x80 ? kAscii[c.unicode()] : c.isLetterOrNumber();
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

// A word of the model in the text, or a break the model does not read across, with the
// characters it covers.
struct ModelToken {
    qsizetype start;
    qsizetype end;
    int id; // the model's id, LanguageModel::kUnknown, kBreak, or kNotLooked
};
constexpr int kBreak = -2;
constexpr int kNotLooked = -3;

// A stretch of text as the model's words: letters and digits joined by apostrophes, hyphens
// splitting words. Anything that ends a sentence (or a clause the model would not read across) is
// a break. A word is spelt and looked up in the model only when the check asks for it: most words
// of an article stand far from any place.
class ModelWords final {
public:
    explicit ModelWords(QStringView text) : m_text(text)
    {
        const qsizetype size = text.size();
        qsizetype wordStart = -1;
        bool letters = false;
        const auto flush = [&](qsizetype end) {
            if (wordStart >= 0 && letters) // apostrophes alone are no word
                tokens.push_back({wordStart, end, kNotLooked});
            wordStart = -1;
            letters = false;
        };
        tokens.reserve(std::size_t(size / 5));
        for (qsizetype at = 0; at < size;) {
            const QChar c = text.at(at);
            if (isLetterOrDigit(c)) { // the rest of the letters at once
                if (wordStart < 0)
                    wordStart = at;
                letters = true;
                do
                    ++at;
                while (at < size && isLetterOrDigit(text.at(at)));
                continue;
            }
            const qsizetype apostrophe =
                c == u'\'' || c == u'\u2019' || c == u'&' ? apostropheAt(text, at) : 0;
            if (apostrophe > 0) {
                if (wordStart < 0)
                    wordStart = at;
                at += apostrophe;
                continue;
            }
            flush(at);
            if (c == u'<') { // tags stand for nothing
                const qsizetype close = text.indexOf(u'>', at);
                at = close < 0 ? size : close + 1;
                continue;
            }
            if (c == u'&') { // other entities end what the model reads
                const qsizetype close = text.indexOf(u';', at);
                const qsizetype after = close < 0 || close - at > 10 ? at + 1 : close + 1;
                tokens.push_back({at, after, kBreak});
                at = after;
                continue;
            }
            if (c != u' ' && c != u',' && c != u'-' && c != u'\t')
                tokens.push_back({at, at + 1, kBreak});
            ++at;
        }
        flush(size);
    }

    // The model's id of tokens[index]'s word (lower case, apostrophes as "'", none at its ends).
    int idOf(const LanguageModel& model, std::size_t index)
    {
        ModelToken& token = tokens[index];
        if (token.id != kNotLooked)
            return token.id;
        m_spelling.resize(0);
        bool ascii = true;
        for (qsizetype at = token.start; at < token.end;) {
            const qsizetype apostrophe = apostropheAt(m_text, at);
            const QChar c = apostrophe > 0 ? QChar(u'\'') : m_text.at(at);
            ascii = ascii && c.unicode() < 0x80;
            m_spelling.append(lowerAscii(c));
            at += std::max<qsizetype>(apostrophe, 1);
        }
        qsizetype from = 0;
        qsizetype to = m_spelling.size();
        while (m_spelling.at(from) == u'\'')
            ++from;
        while (m_spelling.at(to - 1) == u'\'')
            --to;
        const QStringView word = QStringView(m_spelling).sliced(from, to - from);
        token.id = ascii ? model.wordId(word) : model.wordId(word.toString().toLower());
        return token.id;
    }

    std::vector<ModelToken> tokens;

private:
    QStringView m_text;
    QString m_spelling; // the word being looked up
};

// The ids of the words of tokens [first, last); nullopt when the model does not know one of them.
std::optional<std::vector<int>> termIds(const LanguageModel& model, ModelWords& words, std::size_t first,
                                        std::size_t last)
{
    std::vector<int> ids;
    for (std::size_t i = first; i < last; ++i) {
        const int id = words.tokens[i].id == kBreak ? kBreak : words.idOf(model, i);
        if (id < 0)
            return std::nullopt;
        ids.push_back(id);
    }
    if (ids.empty())
        return std::nullopt;
    return ids;
}

// The scores a fit needs: those of [begin, split) count for it, those of [split, end) and then
// `alone` (scores worked out before) against it.
struct FitQueries {
    std::size_t begin;
    std::size_t split;
    std::size_t end;
    const std::vector<double>* alone = nullptr;
};

// Queries for log10 P(word | the two before it) over sequence[from...].
void addSequence(std::vector<LanguageModel::Query>& queries, const std::vector<int>& sequence,
                 std::size_t from)
{
    for (std::size_t i = from; i < sequence.size(); ++i) {
        LanguageModel::Query query{sequence[i], {0, 0}, 0};
        for (std::size_t back = 1; back <= 2 && back <= i; ++back)
            query.history[query.historySize++] = sequence[i - back];
        queries.push_back(query);
    }
}

// How well a term fits between its neighbours: the log10 probability of the term and the words
// after it given the words before, minus that of the term on its own (its scores `alone`, or
// queried with the others when not given).
FitQueries addFit(std::vector<LanguageModel::Query>& queries, const std::vector<int>& left,
                  const std::vector<int>& term, const std::vector<int>& right,
                  const std::vector<double>* alone = nullptr)
{
    FitQueries fit{queries.size(), 0, 0, alone};
    std::vector<int> sequence = left;
    sequence.insert(sequence.end(), term.begin(), term.end());
    sequence.insert(sequence.end(), right.begin(), right.end());
    addSequence(queries, sequence, left.size());
    fit.split = queries.size();
    if (!alone)
        addSequence(queries, term, 0);
    fit.end = queries.size();
    return fit;
}

double fitOf(const FitQueries& fit, const std::vector<double>& scores)
{
    double sum = 0.0;
    for (std::size_t i = fit.begin; i < fit.split; ++i)
        sum += scores[i];
    for (std::size_t i = fit.split; i < fit.end; ++i)
        sum -= scores[i];
    if (fit.alone) {
        for (const double score : *fit.alone)
            sum -= score;
    }
    return sum;
}

// The index of the first token that ends after `at`.
std::size_t firstEndingAfter(const std::vector<ModelToken>& tokens, qsizetype at)
{
    return std::size_t(std::lower_bound(tokens.begin(), tokens.end(), at,
                                        [](const ModelToken& t, qsizetype x) { return t.end <= x; }) -
                       tokens.begin());
}
// The index of the first token that starts at or after `at`.
std::size_t firstStartingAt(const std::vector<ModelToken>& tokens, qsizetype at)
{
    return std::size_t(std::lower_bound(tokens.begin(), tokens.end(), at,
                                        [](const ModelToken& t, qsizetype x) { return t.start < x; }) -
                       tokens.begin());
}

// The model's words before a place, oldest first: up to two, after the sentence start when it is
// near. A word the model does not know cuts the context there.
std::vector<int> leftContext(const LanguageModel& model, ModelWords& words, QStringView text, qsizetype start)
{
    qsizetype from = start;
    while (from > 0 && start - from < kContextReach && !isLineEnd(text.at(from - 1)))
        --from;
    const bool lineStart = from == 0 || isLineEnd(text.at(from - 1));
    std::vector<int> ids;
    bool stopped = false;
    for (std::size_t i = firstEndingAfter(words.tokens, start);
         i > 0 && qsizetype(ids.size()) < kContextWords;) {
        --i;
        if (words.tokens[i].start < from)
            break;
        if (words.tokens[i].id == kBreak) {
            stopped = true;
            break;
        }
        const int id = words.idOf(model, i);
        if (id == LanguageModel::kUnknown)
            return {ids.rbegin(), ids.rend()};
        ids.push_back(id);
    }
    if (qsizetype(ids.size()) < kContextWords && (stopped || lineStart) && model.sentenceStart() >= 0)
        ids.push_back(model.sentenceStart());
    return {ids.rbegin(), ids.rend()};
}

// The model's words after a place: up to two, then the sentence end when it is near.
std::vector<int> rightContext(const LanguageModel& model, ModelWords& words, QStringView text, qsizetype end,
                              bool sentenceEnds)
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
    bool stopped = false;
    for (std::size_t i = firstStartingAt(words.tokens, end);
         i < words.tokens.size() && words.tokens[i].end <= to && qsizetype(ids.size()) < kContextWords; ++i) {
        if (words.tokens[i].id == kBreak) {
            stopped = true;
            break;
        }
        const int id = words.idOf(model, i);
        if (id == LanguageModel::kUnknown)
            return ids;
        ids.push_back(id);
    }
    if (qsizetype(ids.size()) < kContextWords && (stopped || lineEnd) && model.sentenceEnd() >= 0)
        ids.push_back(model.sentenceEnd());
    return ids;
}

} // namespace

// What the check needs of a term's alternatives, worked out once.
struct RewriteChecker::TermChoices {
    struct Choice {
        QString text;               // spaces as spaces
        QString capital;            // with the first letter in upper case, for a capitalised place
        QString heading;            // in heading case, for a place on a heading
        bool mayBeInformal = false; // ArticleRegister::mayBeInformal
        bool known = false;         // whether the model knows every word of it
        std::vector<int> ids;       // the model's ids of its words
        std::vector<double> alone;  // the model's scores of its words on their own
    };
    bool unchecked = false; // a group of nested braces
    std::vector<Choice> choices;
};

RewriteChecker::RewriteChecker(const RuleDatabase& rules, std::shared_ptr<const LanguageModel> model,
                               double margin)
    : m_rules(rules), m_model(std::move(model)), m_margin(margin)
{
    qsizetype terms = 0;
    m_firstTerms.reserve(rules.rules().size());
    for (const RuleDatabase::Rule& rule : rules.rules()) {
        m_firstTerms.push_back(terms);
        terms += rule.terms.size();
    }
    m_choices = std::vector<std::atomic<const TermChoices*>>(std::size_t(terms));
}

RewriteChecker::~RewriteChecker()
{
    for (const auto& choices : m_choices)
        delete choices.load();
}

const RewriteChecker::TermChoices& RewriteChecker::choicesOf(RuleDatabase::TermRef term) const
{
    std::atomic<const TermChoices*>& slot =
        m_choices[std::size_t(m_firstTerms[std::size_t(term.rule)] + term.term)];
    if (const TermChoices* made = slot.load(std::memory_order_acquire))
        return *made;
    auto choices = std::make_unique<TermChoices>();
    const std::optional<QStringList> alternatives = alternativesOf(m_rules.markedGroup(term, false));
    choices->unchecked = !alternatives;
    std::vector<LanguageModel::Query> queries;
    for (const QString& alternative : alternatives.value_or(QStringList())) {
        TermChoices::Choice choice;
        choice.text = alternative;
        choice.capital = capitaliseAlternatives(u"{"_s + alternative + u"}"_s).sliced(1).chopped(1);
        choice.heading = toHeadingCase(alternative);
        choice.mayBeInformal = ArticleRegister::mayBeInformal(alternative);
        if (m_model) {
            ModelWords words(alternative);
            if (auto ids = termIds(*m_model, words, 0, words.tokens.size())) {
                choice.known = true;
                choice.ids = std::move(*ids);
                addSequence(queries, choice.ids, 0);
            }
        }
        choices->choices.push_back(std::move(choice));
    }
    if (!queries.empty()) {
        const std::vector<double> scores = m_model->log10Probabilities(queries);
        std::size_t next = 0;
        for (TermChoices::Choice& choice : choices->choices) {
            if (choice.known) {
                choice.alone.assign(scores.begin() + std::ptrdiff_t(next),
                                    scores.begin() + std::ptrdiff_t(next + choice.ids.size()));
                next += choice.ids.size();
            }
        }
    }
    // Two threads may work a term out at once: the first to finish is kept.
    const TermChoices* expected = nullptr;
    if (slot.compare_exchange_strong(expected, choices.get(), std::memory_order_acq_rel))
        return *choices.release();
    return *expected;
}

std::vector<RewriteChecker::CheckedPlace> RewriteChecker::check(const SpintaxPlaces& found) const
{
    const QStringView text = found.text;
    const auto quoted = quotedRanges(text);
    const ArticleRegister articleRegister(text, found.folded, quoted);
    auto nextQuote = quoted.begin();
    qsizetype lineStart = -1;
    qsizetype lineEnd = -1;
    bool heading = false;
    ModelWords words(m_model ? text : QStringView());
    // The model scores every fit of the text at once, after the places are gone through.
    std::vector<LanguageModel::Query> queries;
    struct PendingFit {
        std::size_t place;
        FitQueries original;
        std::vector<std::pair<std::size_t, FitQueries>> alternatives; // index in the place's list
    };
    std::vector<PendingFit> pending;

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

        const TermChoices& choices = choicesOf(place.term);
        if (choices.unchecked) {
            result.unchecked = true;
            checked.push_back(std::move(result));
            continue;
        }
        std::optional<PendingFit> fits;
        std::vector<int> left;
        std::vector<int> right;
        if (m_model) {
            const std::size_t first = firstStartingAt(words.tokens, termStart);
            std::size_t last = first;
            while (last < words.tokens.size() && words.tokens[last].end <= place.end - 1)
                ++last;
            if (const auto original = termIds(*m_model, words, first, last)) {
                left = leftContext(*m_model, words, text, place.start);
                const QChar separator = text.at(place.end - 1);
                right =
                    rightContext(*m_model, words, text, place.end, separator == u'.' || separator == u':');
                fits = PendingFit{checked.size(), addFit(queries, left, *original, right), {}};
            }
        }
        result.alternatives.reserve(choices.choices.size());
        for (const TermChoices::Choice& choice : choices.choices) {
            Alternative entry;
            entry.text = heading ? choice.heading : place.capital ? choice.capital : choice.text;
            // What goes against the article is out whatever its fit: the model need not judge it.
            entry.clash = articleRegister.clash(choice.text, choice.mayBeInformal, result.original, termStart,
                                                place.end - 1);
            if (entry.clash != ArticleRegister::Clash::None) {
                entry.kept = false;
            } else if (fits && choice.known) {
                entry.judged = true;
                fits->alternatives.emplace_back(result.alternatives.size(),
                                                addFit(queries, left, choice.ids, right, &choice.alone));
            }
            result.alternatives.push_back(std::move(entry));
        }
        if (fits)
            pending.push_back(std::move(*fits));
        checked.push_back(std::move(result));
    }

    if (!pending.empty()) {
        const std::vector<double> scores = m_model->log10Probabilities(queries);
        for (const PendingFit& fits : pending) {
            const double originalFit = fitOf(fits.original, scores);
            for (const auto& [index, fit] : fits.alternatives) {
                Alternative& entry = checked[fits.place].alternatives[index];
                entry.difference = fitOf(fit, scores) - originalFit;
                entry.kept = entry.difference >= -m_margin;
            }
        }
    }
    return checked;
}

QString RewriteChecker::spintax(const SpintaxPlaces& found) const
{
    return spintax(found, check(found));
}

QString RewriteChecker::spintax(const SpintaxPlaces& found, const std::vector<CheckedPlace>& checked) const
{
    const QString& text = found.text;
    QString result;
    result.reserve(text.size() + text.size() / 2);
    qsizetype copied = 0;
    for (const CheckedPlace& checkedPlace : checked) {
        const SpintaxPlace& place = checkedPlace.place;
        QStringList kept;
        const bool literal = checkedPlace.unchecked;
        for (const Alternative& alternative : checkedPlace.alternatives) {
            if (alternative.kept)
                kept.append(replaceAll(alternative.text, u" "_s, u"%%"_s, Qt::CaseSensitive));
        }
        if (!literal && kept.isEmpty())
            continue; // the place keeps its text
        result.append(QStringView(text).sliced(copied, place.start - copied));
        if (literal)
            result.append(insertion(m_rules, place));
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

QString RewriteChecker::rewrite(const SpintaxPlaces& found, RandomEngine& random) const
{
    const std::vector<CheckedPlace> checked = check(found);
    const QString& text = found.text;
    // Where neither the text nor a kept alternative holds a "%" (spaces are written "%%" in the
    // spintax), and no place keeps the literal group, spinning the spintax picks one kept
    // alternative of each place in turn: the result is made so, without writing the spintax. A
    // brace of the text does not matter: the text is spun already, so its braces are unmatched
    // ones, every closing one before every opening one, and each group of the spintax is matched
    // with itself.
    const auto noPercent = [](QStringView piece) { return !piece.contains(u'%'); };
    bool direct = noPercent(text);
    for (const CheckedPlace& place : checked) {
        direct = direct && !place.unchecked &&
                 std::all_of(place.alternatives.begin(), place.alternatives.end(),
                             [&](const Alternative& alternative) {
                                 return !alternative.kept || noPercent(alternative.text);
                             });
    }
    if (!direct)
        return spin(spintax(found, checked), random);

    QString result;
    result.reserve(text.size() + text.size() / 8);
    qsizetype copied = 0;
    std::vector<const QString*> kept;
    for (const CheckedPlace& checkedPlace : checked) {
        kept.clear();
        for (const Alternative& alternative : checkedPlace.alternatives) {
            if (alternative.kept)
                kept.push_back(&alternative.text);
        }
        if (kept.empty())
            continue; // the place keeps its text
        const SpintaxPlace& place = checkedPlace.place;
        result.append(QStringView(text).sliced(copied, place.start - copied));
        result.append(u' ');
        result.append(*kept[std::size_t(random.below(kept.size()))]);
        result.append(QChar(kTermSeparators[std::size_t(place.separator)]));
        copied = place.end;
    }
    result.append(QStringView(text).sliced(copied));
    return result;
}

} // namespace morvane
