#pragma once

#include "rewriter/WordMap.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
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
    // What the rewrite needs to know of a word of the text: the terms that are just this word,
    // and the length of the longest term that begins with it.
    struct Segment {
        const std::vector<TermRef>* terms = nullptr;
        qsizetype longest = 0;
        // The lengths of the terms beginning with it: bit n for a term of n characters (n < 64),
        // the last bit for any longer one.
        std::uint64_t lengths = 0;
        bool mayHaveLength(qsizetype length) const { return lengths >> std::min<qsizetype>(length, 63) & 1; }
    };

    // The terms under one spelling: as written (what the lower-cased text is searched for) or
    // case-folded (what case-insensitive comparison finds).
    class TermIndex final {
    public:
        void add(QStringView term, TermRef ref);
        void finish(); // after the last add

        // The terms spelt `text`, in rule and term order; nullptr when none is.
        const std::vector<TermRef>* find(QStringView text) const;
        // The terms beginning with the first segment `segment`; nullptr when no term does.
        const Segment* segment(QStringView segment) const;
        // The terms that run on past `segments`, a first segment, a separator and the next segment
        // (up to the next separator), and those that are just it; nullptr when no term runs on.
        const Segment* pair(QStringView segments) const;
        qsizetype longest() const { return m_longest; }

    private:
        // Keyed by views into the rules' terms: the rewrite looks up every word of the text.
        WordMap<std::vector<TermRef>> m_terms;
        WordMap<Segment> m_segments;
        WordMap<Segment> m_pairs;
        qsizetype m_longest = 0;
    };

    RuleDatabase() = default;
    explicit RuleDatabase(QStringList lines);
    // The indexes hold views into the rules' terms: the database moves, but is not copied.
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
