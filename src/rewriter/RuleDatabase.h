#pragma once

#include "rewriter/WordMap.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace morvane {

// What may follow a term where it is replaced, in the order they are tried.
inline constexpr std::array<char16_t, 4> kTermSeparators = {u' ', u',', u'.', u':'};

inline bool isTermSeparator(QChar c)
{
    return c == u' ' || c == u',' || c == u'.' || c == u':';
}

// The start of a text up to its first separator: the word every term starting there begins with.
QStringView firstSegment(QStringView text);

// The terms of a rule line "{big|large|huge}", in the order they stand; a line that does not start
// with "{" and end with "}" is no rule and has no terms. Braces inside the line are dropped before
// it is split at its bars; empty pieces are no terms.
QStringList parseRule(const QString& line);

// The rule line without the term (case ignored): "{big|large|huge}" without "large" is
// "{big|huge}". A rule of one term comes back unchanged. Empty alternatives ("{good||fine}") are no
// terms and are never offered: "{good||fine}" without "good" is "{fine}".
QString ruleWithoutTerm(const QString& line, const QString& term);

// The group with the first letter of every alternative in upper case ("{large|huge}" gives
// "{Large|Huge}"): what replaces a capitalised word, so a sentence keeps its capital.
QString capitaliseAlternatives(const QString& group);

// True when the first character of `matched` that is not a space is an upper-case letter.
bool startsCapitalised(QStringView matched);

// Every character in the simple case folding that case-insensitive comparison uses, code point by
// code point.
QString foldCase(QStringView text);

// The rewriter's rule database: every line of the rule file in file order, lines that are no rule
// included (they have no terms), with the indexes the rewriter looks terms up in. Memory stays
// linear in the size of the file, however many terms a line holds: what replaces a term is made
// when it is needed.
class RuleDatabase final {
public:
    struct Rule {
        QString line;
        QStringList terms;
        QStringList foldedTerms; // the terms case-folded, in the same order
        // What replaces each term, plain and capitalised, made ahead for rules of a few terms; a
        // rule of many terms makes them when they are needed.
        QStringList groups;
        QStringList capitalGroups;
    };
    // Rules of up to this many terms keep their groups made.
    static constexpr qsizetype kMadeGroupsUpTo = 16;
    // Where a term stands: rule index and term index.
    struct TermRef {
        qsizetype rule;
        qsizetype term;
    };
    // The terms under one spelling: as written (what the lower-cased text is searched for) or
    // case-folded (what case-insensitive comparison finds). A term is read as its segments (the
    // stretches between separators) and the separators between them; the index is a tree of those
    // steps from a space, so a text is matched segment by segment with one look-up per segment of
    // the text, however many terms share a beginning.
    class TermIndex final {
    public:
        static constexpr std::int32_t kNone = -1;

        void add(QStringView term, TermRef ref);
        void finish(); // after the last add

        // The id of a segment that some term holds; kNone when none does.
        std::int32_t segmentId(QStringView segment) const
        {
            const std::int32_t* id = m_segmentIds.find(segment);
            return id ? *id : kNone;
        }
        // Where the terms that begin with the segment (after a space) go on; kNone when none does.
        std::int32_t first(std::int32_t segment) const
        {
            return segment == kNone ? kNone : m_firstNodes[std::size_t(segment)];
        }
        // Where a term goes on from `node` with the separator and the segment; kNone when none does.
        std::int32_t next(std::int32_t node, QChar separator, std::int32_t segment) const
        {
            return segment == kNone ? kNone : m_steps.find(stepKey(node, separator, segment));
        }
        // The terms spelt as the steps to `node`, in rule and term order.
        std::span<const TermRef> terms(std::int32_t node) const
        {
            return std::span<const TermRef>(m_terms).subspan(m_termStarts[std::size_t(node)],
                                                             m_termStarts[std::size_t(node) + 1] -
                                                                 m_termStarts[std::size_t(node)]);
        }
        // The terms spelt `text`; empty when none is.
        std::span<const TermRef> find(QStringView text) const;

    private:
        static std::uint64_t stepKey(std::int32_t node, QChar separator, std::int32_t segment)
        {
            const auto kind =
                std::uint64_t(std::find(kTermSeparators.begin(), kTermSeparators.end(), separator.unicode()) -
                              kTermSeparators.begin());
            return std::uint64_t(node) << 33 | kind << 31 | std::uint64_t(segment);
        }

        WordMap<std::int32_t> m_segmentIds;
        std::vector<std::int32_t> m_firstNodes; // by segment id
        StepMap m_steps;
        std::int32_t m_nodeCount = 0;
        // The terms of every node, node after node: those of node n are
        // m_terms[m_termStarts[n], m_termStarts[n + 1]).
        std::vector<std::pair<std::int32_t, TermRef>> m_added; // (node, term) until finish()
        std::vector<TermRef> m_terms;
        std::vector<std::uint32_t> m_termStarts;
    };

    RuleDatabase() = default;
    explicit RuleDatabase(QStringList lines);
    // A database is large: it moves, but is not copied.
    RuleDatabase(const RuleDatabase&) = delete;
    RuleDatabase& operator=(const RuleDatabase&) = delete;
    RuleDatabase(RuleDatabase&&) = default;
    RuleDatabase& operator=(RuleDatabase&&) = default;

    // The lines of APPLICATIONFOLDER/rwdb.cfg. A file that cannot be read gives an empty database,
    // with the reason in `error`.
    static RuleDatabase loadRules(const QString& applicationFolder, QString* error = nullptr);
    // The lines of a rule file. A file that cannot be read gives an empty database, with the reason
    // in `error`.
    static RuleDatabase fromFile(const QString& path, QString* error = nullptr);

    qsizetype lineCount() const { return qsizetype(m_rules.size()); }
    const std::vector<Rule>& rules() const { return m_rules; }

    const TermIndex& asWritten() const { return m_asWritten; }
    const TermIndex& folded() const { return m_folded; }

    // What replaces the term: the rule without it, as a group, with its spaces written as "%%";
    // with `capital`, every alternative capitalised.
    QString markedGroup(TermRef ref, bool capital) const;

private:
    std::vector<Rule> m_rules;
    TermIndex m_asWritten;
    TermIndex m_folded;
};

} // namespace morvane
