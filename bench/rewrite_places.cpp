// Lists every alternative the checked rewrite considers in the given articles, one per line, as
// tab-separated fields: article, place (offset of its term), the term in its sentence with the
// alternative beside it, the term, the alternative, the fit difference the language model gives
// ("-" when it cannot judge it, or when the alternative goes against the article's register or
// spelling and is out without it) and whether the check keeps it. The rows are what the margin of the
// check is chosen on: tools/rwdb/lm_labels.py samples and scores them.
//
//   morvane-rewrite-places RULEFILE ARTICLE...
#include "platform/TextFile.h"
#include "rewriter/RewriteChecker.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

QString oneLine(QStringView text)
{
    QString line = text.toString();
    line.replace(u'\n', u' ').replace(u'\r', u' ').replace(u'\t', u' ');
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fputs("usage: morvane-rewrite-places RULEFILE ARTICLE...\n", stderr);
        return 2;
    }
    const RuleDatabase rules = RuleDatabase::fromFile(arguments.first());
    const RewriteChecker checker(rules, LanguageModel::loadForRewriting(LanguageModel::systemPath()));
    QString out = u"article\tplace\tcontext\toriginal\talternative\tdifference\tkept\n"_s;
    for (const QString& path : arguments.mid(1)) {
        QString article;
        if (!loadText(path, article)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        RandomEngine random(1);
        const SpintaxPlaces found = spintaxPlacesOf(article, rules, random);
        const QStringView text = found.text;
        for (const RewriteChecker::CheckedPlace& place : checker.check(found)) {
            if (place.quoted || place.unchecked)
                continue;
            const qsizetype termStart = place.place.start + 1;
            const qsizetype termEnd = place.place.end - 1;
            const qsizetype from = std::max<qsizetype>(0, termStart - 60);
            const qsizetype to = std::min<qsizetype>(text.size(), termEnd + 60);
            for (const RewriteChecker::Alternative& alternative : place.alternatives) {
                const QString context = oneLine(text.sliced(from, termStart - from)) + u"["_s +
                                        place.original + u" => "_s + alternative.text + u"]"_s +
                                        oneLine(text.sliced(termEnd, to - termEnd));
                out += QFileInfo(path).completeBaseName() + u'\t' + QString::number(termStart) + u'\t' +
                       context + u'\t' + place.original + u'\t' + alternative.text + u'\t' +
                       (alternative.judged ? QString::number(alternative.difference, 'f', 3) : u"-"_s) +
                       u'\t' + (alternative.kept ? u"yes"_s : u"no"_s) + u'\n';
            }
        }
    }
    const QByteArray bytes = out.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    return 0;
}
