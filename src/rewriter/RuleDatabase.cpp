#include "rewriter/RuleDatabase.h"

#include "platform/StringOps.h"
#include "platform/TextFile.h"

#include <QDir>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

std::u16string_view key(QStringView text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

// A term the fast rewriter can look up: matching it needs no characters that a replacement
// inserts, and lower-casing and case-insensitive comparison agree on it.
bool isIndexable(const QString& term)
{
    for (const QChar c : term) {
        if (c == u'%' || c == u'{' || c == u'|' || c == u'}')
            return false;
    }
    return term.toLower() == term && term.toCaseFolded() == term;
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

QStringList ParseRule(const QString& line)
{
    if (!line.startsWith(u'{') || !line.endsWith(u'}'))
        return {};
    QString inner = Replace(line, u"{"_s, QString(), kCompareIgnoreCase);
    inner = Replace(inner, u"}"_s, QString(), kCompareIgnoreCase);
    return SplitToList(inner, u"|"_s);
}

QString RuleWithoutTerm(const QString& line, const QString& term)
{
    const QString t = term.toLower();
    QString rule = Replace(line, u"{"_s + t + u"|"_s, u"{"_s, kCompareIgnoreCase);
    rule = Replace(rule, u"|"_s + t + u"|"_s, u"|"_s, kCompareIgnoreCase);
    return Replace(rule, u"|"_s + t + u"}"_s, u"}"_s, kCompareIgnoreCase);
}

RuleDatabase::RuleDatabase(QStringList lines)
{
    m_rules.reserve(std::size_t(lines.size()));
    for (QString& line : lines) {
        Rule rule;
        for (const QString& term : ParseRule(line)) {
            const QString group = Replace(RuleWithoutTerm(line, term), u" "_s, u"%%"_s, kCompareExact);
            rule.terms.push_back({term, group, capitaliseAlternatives(group)});
            rule.needsTextScan = rule.needsTextScan || !isIndexable(term);
        }
        rule.line = std::move(line);
        m_rules.push_back(std::move(rule));
    }
    for (std::size_t r = 0; r < m_rules.size(); ++r) {
        const Rule& rule = m_rules[r];
        if (rule.needsTextScan)
            continue;
        for (std::size_t t = 0; t < rule.terms.size(); ++t) {
            const QString& text = rule.terms[t].text;
            m_index[key(text)].push_back({qsizetype(r), qsizetype(t)});
            m_longestTerm = std::max(m_longestTerm, text.size());
            Segment& segment = m_segments[key(firstSegment(text))];
            segment.longest = std::max(segment.longest, text.size());
        }
    }
    // A map's values stay where they are, so a segment can point at the terms that are only it.
    for (auto& [segment, entry] : m_segments)
        entry.terms = find(QStringView(segment.data(), qsizetype(segment.size())));
}

RuleDatabase RuleDatabase::LoadRules(const QString& applicationFolder, QString* error)
{
    return fromFile(QDir(applicationFolder).filePath(u"rwdb.cfg"_s), error);
}

RuleDatabase RuleDatabase::fromFile(const QString& path, QString* error)
{
    QStringList lines;
    QString reason;
    if (!LoadLines(path, lines, &reason)) {
        if (error)
            *error = QDir::toNativeSeparators(path) + u": "_s + reason;
        return RuleDatabase();
    }
    return RuleDatabase(std::move(lines));
}

const std::vector<RuleDatabase::TermRef>* RuleDatabase::find(QStringView text) const
{
    const auto it = m_index.find(key(text));
    return it == m_index.end() ? nullptr : &it->second;
}

const RuleDatabase::Segment* RuleDatabase::segment(QStringView segment) const
{
    const auto it = m_segments.find(key(segment));
    return it == m_segments.end() ? nullptr : &it->second;
}

} // namespace morvane
