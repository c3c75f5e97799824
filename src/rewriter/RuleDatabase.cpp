/*
 * Builds the rule database from a rule file's lines. Each line is parsed into terms, and each term
 * goes into two segment trees, one as written and one case-folded. Each tree takes all its adds
 * and then one finish that packs them for look-up. Rules of up to kMadeGroupsUpTo terms get their
 * replacement groups made at once; larger rules have them rebuilt by markedGroup on each call.
 */
#include "rewriter/RuleDatabase.h"

#include "platform/StringOps.h"
#include "platform/TextFile.h"
#include "rewriter/RewriterLogging.h"

#include <QDir>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// Empty alternatives are no terms: "{a||b|}" reads "{a|b}".
QString withoutEmptyAlternatives(QString rule)
{
    // One pass is not enough: "{a|||b}" becomes "{a||b}" after the first, so the passes repeat
    // until nothing changes, ending here in "{a|b}".
    for (;;) {
        QString next = replaceAll(rule, u"||"_s, u"|"_s, Qt::CaseSensitive);
        next = replaceAll(next, u"{|"_s, u"{"_s, Qt::CaseSensitive);
        next = replaceAll(next, u"|}"_s, u"}"_s, Qt::CaseSensitive);
        if (next == rule)
            return rule;
        rule = std::move(next);
    }
}

} // namespace

QString capitaliseAlternatives(const QString& group)
{
    QString result = group;
    // Starts at 1 because only a character right after "{" or "|" is raised, including those of
    // any nested group.
    for (qsizetype i = 1; i < result.size(); ++i) {
        if (result.at(i - 1) == u'{' || result.at(i - 1) == u'|')
            result[i] = result.at(i).toTitleCase();
    }
    return result;
}

bool startsCapitalised(QStringView matched)
{
    for (const QChar c : matched) {
        if (c != u' ')
            return c.isUpper() || c.isTitleCase();
    }
    return false;
}

QStringView firstSegment(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && !isTermSeparator(text.at(end)))
        ++end;
    return text.first(end);
}

QStringList parseRule(const QString& line)
{
    if (!line.startsWith(u'{') || !line.endsWith(u'}'))
        return {};
    QString inner = replaceAll(line, u"{"_s, QString(), Qt::CaseInsensitive);
    inner = replaceAll(inner, u"}"_s, QString(), Qt::CaseInsensitive);
    return splitToList(inner, u"|"_s);
}

QString foldCase(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        // A surrogate pair is decoded so that a character outside the basic plane folds as one
        // code point; a lone surrogate is folded as it stands.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const char32_t fold = QChar::toCaseFolded(code);
        if (QChar::requiresSurrogates(fold)) {
            folded.append(QChar(QChar::highSurrogate(fold)));
            folded.append(QChar(QChar::lowSurrogate(fold)));
        } else {
            folded.append(QChar(char16_t(fold)));
        }
    }
    return folded;
}

namespace {

// ruleWithoutTerm of a line whose empty alternatives are gone.
QString withoutTerm(const QString& line, const QString& term)
{
    // The term is lower-cased and matching ignores case, so "Large" also leaves "{big|large}". The
    // three patterns cover the first, middle and last position; a one-term "{t}" matches none and
    // stays.
    const QString t = term.toLower();
    QString rule = replaceAll(line, u"{"_s + t + u"|"_s, u"{"_s, Qt::CaseInsensitive);
    rule = replaceAll(rule, u"|"_s + t + u"|"_s, u"|"_s, Qt::CaseInsensitive);
    return replaceAll(rule, u"|"_s + t + u"}"_s, u"}"_s, Qt::CaseInsensitive);
}

} // namespace

QString ruleWithoutTerm(const QString& line, const QString& term)
{
    return withoutTerm(withoutEmptyAlternatives(line), term);
}

void RuleDatabase::TermIndex::add(QStringView term, TermRef ref)
{
    std::int32_t node = kNone;
    QChar separator = u' ';
    // Walks the term segment by segment: for "ice cream", "ice" gets its first node, then the step
    // (that node, space, "cream") leads to the node the term is filed under.
    for (qsizetype from = 0;;) {
        const QStringView segment = firstSegment(term.sliced(from));
        std::int32_t id = segmentId(segment);
        if (id == kNone) {
            id = std::int32_t(m_firstNodes.size());
            m_segmentIds[segment] = id;
            m_firstNodes.push_back(kNone);
        }
        std::int32_t& firstNode = m_firstNodes[std::size_t(id)];
        if (node == kNone && firstNode == kNone)
            firstNode = m_nodeCount++;
        node = node == kNone ? firstNode : m_steps.insert(stepKey(node, separator, id), m_nodeCount);
        // The map gives back the node stored for the step; a value equal to m_nodeCount is a node
        // just made, so the count moves past it.
        if (node == m_nodeCount)
            ++m_nodeCount;
        from += segment.size();
        if (from >= term.size())
            break;
        // The separator becomes the next step's kind and is skipped; a term ending in one ("etc.")
        // ends in an empty segment.
        separator = term.at(from++);
    }
    m_added.emplace_back(node, ref);
}

void RuleDatabase::TermIndex::finish()
{
    // Terms were added in rule and term order; a stable sort by node keeps that order in each.
    std::stable_sort(m_added.begin(), m_added.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Counting pass: each node's count goes one slot up, then the running sum turns counts into
    // starts, e.g. nodes [0, 2, 2] with three nodes give starts [0, 1, 1, 3].
    m_termStarts.assign(std::size_t(m_nodeCount) + 1, 0);
    m_terms.reserve(m_added.size());
    for (const auto& [node, ref] : m_added) {
        ++m_termStarts[std::size_t(node) + 1];
        m_terms.push_back(ref);
    }
    for (std::size_t n = 1; n < m_termStarts.size(); ++n)
        m_termStarts[n] += m_termStarts[n - 1];
    m_added = {};
}

std::span<const RuleDatabase::TermRef> RuleDatabase::TermIndex::find(QStringView text) const
{
    std::int32_t node = kNone;
    QChar separator = u' ';
    for (qsizetype from = 0;;) {
        const QStringView segment = firstSegment(text.sliced(from));
        const std::int32_t id = segmentId(segment);
        node = node == kNone ? first(id) : next(node, separator, id);
        // An unknown segment or a missing step ends the search: no term is spelt so.
        if (node == kNone)
            return {};
        from += segment.size();
        if (from >= text.size())
            return terms(node);
        separator = text.at(from++);
    }
}

RuleDatabase::RuleDatabase(QStringList lines)
{
    m_rules.reserve(std::size_t(lines.size()));
    for (QString& line : lines) {
        Rule rule;
        rule.terms = parseRule(line);
        // Every group of the rule is made from the line without its empty alternatives.
        const QString cleaned =
            rule.terms.size() <= kMadeGroupsUpTo ? withoutEmptyAlternatives(line) : QString();
        for (const QString& term : rule.terms) {
            rule.foldedTerms.append(foldCase(term));
            // Larger rules leave groups empty, which markedGroup reads as made on demand; spaces
            // become "%%" so an inserted group holds no space.
            if (rule.terms.size() <= kMadeGroupsUpTo) {
                rule.groups.append(
                    replaceAll(withoutTerm(cleaned, term), u" "_s, u"%%"_s, Qt::CaseSensitive));
                rule.capitalGroups.append(capitaliseAlternatives(rule.groups.last()));
            }
        }
        // The rule's index is its position once pushed, so every TermRef names its own line; lines
        // without terms take a position too.
        const auto r = qsizetype(m_rules.size());
        for (qsizetype t = 0; t < rule.terms.size(); ++t) {
            m_asWritten.add(rule.terms.at(t), {r, t});
            m_folded.add(rule.foldedTerms.at(t), {r, t});
        }
        rule.line = std::move(line);
        m_rules.push_back(std::move(rule));
    }
    m_asWritten.finish();
    m_folded.finish();
}

QString RuleDatabase::markedGroup(TermRef ref, bool capital) const
{
    const Rule& rule = m_rules[std::size_t(ref.rule)];
    // Non-empty groups were made ahead; otherwise the group is rebuilt from the line on every
    // call.
    if (!rule.groups.isEmpty())
        return capital ? rule.capitalGroups.at(ref.term) : rule.groups.at(ref.term);
    const QString group =
        replaceAll(ruleWithoutTerm(rule.line, rule.terms.at(ref.term)), u" "_s, u"%%"_s, Qt::CaseSensitive);
    return capital ? capitaliseAlternatives(group) : group;
}

RuleDatabase RuleDatabase::loadRules(const QString& applicationFolder, QString* error)
{
    return fromFile(QDir(applicationFolder).filePath(u"rwdb.cfg"_s), error);
}

RuleDatabase RuleDatabase::fromFile(const QString& path, QString* error)
{
    QStringList lines;
    QString reason;
    // On failure the reason is logged and, when asked for, returned; on success `error` is left as
    // it was.
    if (!loadLines(path, lines, &reason)) {
        const QString message = QDir::toNativeSeparators(path) + u": "_s + reason;
        qCWarning(lcRewriter).noquote() << "no rules:" << message;
        if (error)
            *error = message;
        return RuleDatabase();
    }
    return RuleDatabase(std::move(lines));
}

} // namespace morvane
