#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <string_view>
#include <unordered_map>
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
QStringList ParseRule(const QString& line);

// The rule line without the term (case ignored): "{big|large|huge}" without "large" is
// "{big|huge}". A rule of one term comes back unchanged.
QString RuleWithoutTerm(const QString& line, const QString& term);

// The group with the first letter of every alternative in upper case ("{large|huge}" gives
// "{Large|Huge}"): what replaces a capitalised word, so a sentence keeps its capital.
QString capitaliseAlternatives(const QString& group);

// True when the first character of `matched` that is not a space is an upper-case letter.
bool startsCapitalised(QStringView matched);

// The rewriter's rule database: every line of the rule file in file order, lines that are no rule
// included (they have no terms), with the index the fast rewriter looks terms up in.
class RuleDatabase {
public:
    // A term of a rule, with what replaces it.
    struct Term {
        QString text;
        QString group;        // the rule without this term, spaces written as "%%"
        QString capitalGroup; // the same for a capitalised occurrence
    };
    struct Rule {
        QString line;
        std::vector<Term> terms;
        // True when a term could match text that a replacement inserted or compares differently in
        // lower case and case-insensitively ("%", braces, bars, capitals and the like); such a
        // rule is applied step by step on the whole text.
        bool needsTextScan = false;
    };
    // Where a term stands: rule index and term index.
    struct TermRef {
        qsizetype rule;
        qsizetype term;
    };

    RuleDatabase() = default;
    explicit RuleDatabase(QStringList lines);
    // The index holds views into the rules' terms: the database moves, but is not copied.
    RuleDatabase(const RuleDatabase&) = delete;
    RuleDatabase& operator=(const RuleDatabase&) = delete;
    RuleDatabase(RuleDatabase&&) = default;
    RuleDatabase& operator=(RuleDatabase&&) = default;

    // The lines of APPLICATIONFOLDER/rwdb.cfg. A file that cannot be read gives an empty database,
    // with the reason in `error`.
    static RuleDatabase LoadRules(const QString& applicationFolder, QString* error = nullptr);
    // The lines of a rule file. A file that cannot be read gives an empty database, with the reason
    // in `error`.
    static RuleDatabase fromFile(const QString& path, QString* error = nullptr);

    qsizetype lineCount() const { return qsizetype(m_rules.size()); }
    const std::vector<Rule>& rules() const { return m_rules; }

    // The terms of rules without a text scan that read `text`, in rule and term order.
    const std::vector<TermRef>* find(QStringView text) const;
    qsizetype longestTerm() const { return m_longestTerm; }

    // What the rewrite needs to know of a word of the text: the terms that are just this word,
    // and the length of the longest term that begins with it.
    struct Segment {
        const std::vector<TermRef>* terms = nullptr;
        qsizetype longest = 0;
    };
    // The terms beginning with the first segment `segment`; nullptr when no term does.
    const Segment* segment(QStringView segment) const;

private:
    std::vector<Rule> m_rules;
    // Keyed by views into the terms of m_rules; the standard hash of a view is much cheaper than
    // Qt's seeded one, and the rewrite looks up every word of the text.
    std::unordered_map<std::u16string_view, std::vector<TermRef>> m_index;
    std::unordered_map<std::u16string_view, Segment> m_segments;
    qsizetype m_longestTerm = 0;
};

} // namespace morvane
