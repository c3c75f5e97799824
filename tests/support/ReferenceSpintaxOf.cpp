/*
 * Builds the expected spintax step by step and literally. The source is spun once. Then, for each
 * rule line, each term of it and each of four separators, every case-insensitive occurrence of
 * space, term and separator is replaced by space, ruleWithoutTerm(line, term) and separator.
 * Spaces in inserted text are held as %% until the very end.
 */
#include "support/ReferenceSpintaxOf.h"

#include "platform/StringOps.h"
#include "rewriter/RuleDatabase.h"
#include "rewriter/Spinner.h"

using namespace Qt::StringLiterals;

namespace morvane::test {
namespace {

// A capitalised occurrence (its first character other than a space is an upper-case letter) gets
// the replacement with every alternative's first letter in upper case.
QString referenceReplaceTerm(const QString& text, const QString& find, const QString& replacement)
{
    QString rest = text;
    QString out;
    for (;;) {
        const qsizetype at = rest.indexOf(find, 0, Qt::CaseInsensitive);
        if (at < 0)
            break;
        // Spaces become %% here and turn back into spaces only at the end. Every search string
        // starts with a space, so no later search can match inside text already inserted.
        QString inserted = QString(replacement).replace(u" "_s, u"%%"_s);
        const QString matched = rest.mid(at, find.size()).trimmed();
        if (!matched.isEmpty() && (matched.at(0).isUpper() || matched.at(0).isTitleCase())) {
            // Works down to index 1, title-casing each character that follows '{' or '|'. For a
            // capitalised match, inserted {a|b} becomes {A|B}.
            for (qsizetype i = inserted.size() - 1; i > 0; --i) {
                if (inserted.at(i - 1) == u'{' || inserted.at(i - 1) == u'|')
                    inserted[i] = inserted.at(i).toTitleCase();
            }
        }
        out += rest.left(at) + inserted;
        // Scanning goes on after the replaced occurrence, so inserted text is never searched again
        // by this call.
        rest = rest.mid(at + find.size());
    }
    return out + rest;
}

} // namespace

QString referenceSpintaxOf(const QString& source, const QStringList& ruleLines, RandomEngine& random)
{
    QString spinText = spin(source, random);
    const QStringList separators = {u" "_s, u","_s, u"."_s, u":"_s};
    for (const QString& line : ruleLines) {
        for (const QString& term : parseRule(line)) {
            for (const QString& separator : separators) {
                const QString find = u" "_s + term + separator;
                if (!spinText.toLower().contains(find, Qt::CaseSensitive))
                    continue;
                const QString group = ruleWithoutTerm(line, term);
                spinText = referenceReplaceTerm(spinText, find, u" "_s + group + separator);
            }
        }
    }
    return replaceAll(spinText, u"%%"_s, u" "_s, Qt::CaseInsensitive);
}

} // namespace morvane::test
