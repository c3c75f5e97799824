#include "rewriter/RuleDatabase.h"

#include "platform/StringOps.h"
#include "platform/TextFile.h"
#include "rewriter/RewriterLogging.h"

#include <QDir>
#include <algorithm>
#include <string_view>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

std::u16string_view key(QStringView text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

// Empty alternatives are no terms: "{a||b|}" reads "{a|b}".
QString withoutEmptyAlternatives(QString rule)
{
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

QString ruleWithoutTerm(const QString& line, const QString& term)
{
    const QString t = term.toLower();
    QString rule =
        replaceAll(withoutEmptyAlternatives(line), u"{"_s + t + u"|"_s, u"{"_s, Qt::CaseInsensitive);
    rule = replaceAll(rule, u"|"_s + t + u"|"_s, u"|"_s, Qt::CaseInsensitive);
    return replaceAll(rule, u"|"_s + t + u"}"_s, u"}"_s, Qt::CaseInsensitive);
}

void RuleDatabase::TermIndex::add(QStringView term, TermRef ref)
{
    m_terms[key(term)].push_back(ref);
    m_longest = std::max(m_longest, term.size());
    const auto note = [&term](Segment& segment) {
        segment.longest = std::max(segment.longest, term.size());
        segment.lengths |= std::uint64_t(1) << std::min<qsizetype>(term.size(), 63);
    };
    const qsizetype first = firstSegment(term).size();
    note(m_segments[key(term.first(first))]);
    if (first < term.size()) {
        const qsizetype second = first + 1 + firstSegment(term.sliced(first + 1)).size();
        if (second < term.size())
            note(m_pairs[key(term.first(second))]);
    }
}

void RuleDatabase::TermIndex::finish()
{
    // A map's values stay where they are, so a segment can point at the terms that are only it.
    const auto pointAtTerms = [this](std::u16string_view segment, Segment& entry) {
        entry.terms = m_terms.find(segment);
    };
    m_segments.forEach(pointAtTerms);
    m_pairs.forEach(pointAtTerms);
}

const std::vector<RuleDatabase::TermRef>* RuleDatabase::TermIndex::find(QStringView text) const
{
    return m_terms.find(text);
}

const RuleDatabase::Segment* RuleDatabase::TermIndex::segment(QStringView segment) const
{
    return m_segments.find(segment);
}

const RuleDatabase::Segment* RuleDatabase::TermIndex::pair(QStringView segments) const
{
    return m_pairs.find(segments);
}

RuleDatabase::RuleDatabase(QStringList lines)
{
    m_rules.reserve(std::size_t(lines.size()));
    for (QString& line : lines) {
        Rule rule;
        rule.terms = parseRule(line);
        for (const QString& term : rule.terms) {
            rule.foldedTerms.append(foldCase(term));
            if (rule.terms.size() <= kMadeGroupsUpTo) {
                rule.groups.append(
                    replaceAll(ruleWithoutTerm(line, term), u" "_s, u"%%"_s, Qt::CaseSensitive));
                rule.capitalGroups.append(capitaliseAlternatives(rule.groups.last()));
            }
        }
        rule.line = std::move(line);
        m_rules.push_back(std::move(rule));
    }
    // The indexes are made once every rule has its place: they hold views into the terms.
    for (std::size_t r = 0; r < m_rules.size(); ++r) {
        const Rule& rule = m_rules[r];
        for (qsizetype t = 0; t < rule.terms.size(); ++t) {
            m_asWritten.add(rule.terms.at(t), {qsizetype(r), t});
            m_folded.add(rule.foldedTerms.at(t), {qsizetype(r), t});
        }
    }
    m_asWritten.finish();
    m_folded.finish();
}

QString RuleDatabase::markedGroup(TermRef ref, bool capital) const
{
    const Rule& rule = m_rules[std::size_t(ref.rule)];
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
