// The rewrite of a 1,000-word article: the literal step-by-step rewrite against the production
// one, with the shipped rule file and with a large rule file made from Debian's English thesaurus;
// and the checked rewrite (quotations, headings, the language model's fit check) against the
// literal one (goal: under 10 ms).
#include "RatioReporter.h"
#include "platform/TextFile.h"
#include "rewriter/CheckedRewriter.h"
#include "rewriter/SpintaxOf.h"
#include "support/ReferenceSpintaxOf.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <iostream>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

const QString kThesaurus = u"/usr/share/mythes/th_en_US_v2.dat"_s;
constexpr qsizetype kLargeRules = 30000;

// About 1,000 words of the demo articles, as the build hands them to the rewriter.
const QString& article()
{
    static const QString text = [] {
        const QDir folder(QStringLiteral(MORVANE_SOURCE_DIR "/data/apparticles"));
        QStringList words;
        for (const QString& name : folder.entryList({u"*.txt"_s}, QDir::Files)) {
            QString body;
            loadText(folder.filePath(name), body);
            words += body.split(u' ');
            if (words.size() >= 1000)
                break;
        }
        return words.mid(0, 1000).join(u' ');
    }();
    return text;
}

const QStringList& shippedRules()
{
    static const QStringList lines = [] {
        QStringList result;
        loadLines(QStringLiteral(MORVANE_SOURCE_DIR "/data/rwdb.cfg"), result);
        return result;
    }();
    return lines;
}

// One group per sense line of the thesaurus ("(adj)|big|large|..."), lower case, until there are
// enough; empty when the thesaurus is not installed.
const QStringList& largeRules()
{
    static const QStringList lines = [] {
        QStringList result;
        QString text;
        if (!loadText(kThesaurus, text))
            return result;
        static const QRegularExpression annotation(u"\\s*\\([^)]*\\)"_s);
        for (const QString& line : splitLines(text)) {
            if (!line.startsWith(u'('))
                continue;
            QStringList terms = line.split(u'|').mid(1);
            for (QString& term : terms)
                term = term.remove(annotation).trimmed().toLower();
            terms.removeIf([](const QString& term) { return term.isEmpty() || term.contains(u'\''); });
            terms.removeDuplicates();
            if (terms.size() < 2)
                continue;
            result.append(u"{"_s + terms.join(u'|') + u"}"_s);
            if (result.size() >= kLargeRules)
                break;
        }
        return result;
    }();
    return lines;
}

void reference(benchmark::State& state, const QStringList& (*rules)())
{
    if (rules().isEmpty()) {
        state.SkipWithError("no rules: install the Debian package mythes-en-us for the large rule file");
        return;
    }
    for (auto _ : state) {
        RandomEngine random(1);
        benchmark::DoNotOptimize(test::referenceSpintaxOf(article(), rules(), random));
    }
    state.counters["rules"] = double(rules().size());
}

void production(benchmark::State& state, const QStringList& (*rules)())
{
    if (rules().isEmpty()) {
        state.SkipWithError("no rules: install the Debian package mythes-en-us for the large rule file");
        return;
    }
    const RuleDatabase database{rules()};
    for (auto _ : state) {
        RandomEngine random(1);
        benchmark::DoNotOptimize(spintaxOf(article(), database, random));
    }
    // The two must agree here too, not only in the tests (the reference takes minutes with the large file).
    RandomEngine a(1), b(1);
    if (rules().size() < 5000 &&
        spintaxOf(article(), database, a) != test::referenceSpintaxOf(article(), rules(), b))
        state.SkipWithError("production and reference rewrites differ");
    state.counters["rules"] = double(rules().size());
}

// About 200 KB of the demo articles, with `unusual` once in the middle: a character that lower-cases
// or compares unusually must not slow the rewrite down.
QString largeArticle(const QString& unusual)
{
    QString text;
    while (text.size() < 200000)
        text += article() + u' ';
    return text.insert(text.size() / 2, u' ' + unusual + u' ');
}

void rewriteLarge(benchmark::State& state, const QString& unusual)
{
    const QString text = largeArticle(unusual);
    static const RuleDatabase database{shippedRules()};
    for (auto _ : state) {
        RandomEngine random(1);
        benchmark::DoNotOptimize(spintaxOf(text, database, random));
    }
}

// 200,000 generated rules of two terms, in lower case or capitalised, over a 4 KB article: rules
// with a capital never match, and must cost no more than those that might.
void manyRules(benchmark::State& state, bool capitalised)
{
    QStringList lines;
    for (int i = 0; i < 200000; ++i) {
        const QString n = QString::number(i);
        lines.append(capitalised ? u"{Word"_s + n + u"|Term"_s + n + u'}'
                                 : u"{word"_s + n + u"|term"_s + n + u'}');
    }
    const RuleDatabase database{lines};
    const QString text = article().left(4096);
    for (auto _ : state) {
        RandomEngine random(1);
        benchmark::DoNotOptimize(spintaxOf(text, database, random));
    }
}

// The spintax of the article with the shipped rules: the literal rewrite, or the checked one with
// the system's language model.
void BM_LiteralShippedRules(benchmark::State& state)
{
    const RuleDatabase database{shippedRules()};
    for (auto _ : state) {
        RandomEngine random(1);
        benchmark::DoNotOptimize(spintaxOf(article(), database, random));
    }
}
void BM_CheckedShippedRules(benchmark::State& state)
{
    const auto model = LanguageModel::load(LanguageModel::systemPath());
    if (!model) {
        state.SkipWithError("no language model: install the Debian package pocketsphinx-en-us");
        return;
    }
    const CheckedRewriter rewriter(std::make_shared<const RuleDatabase>(shippedRules()), model);
    for (auto _ : state) {
        RandomEngine random(1);
        benchmark::DoNotOptimize(rewriter.spintax(article(), random));
    }
}

void BM_LargeArticleAscii(benchmark::State& state)
{
    rewriteLarge(state, u"plain"_s);
}
void BM_LargeArticleMicroSign(benchmark::State& state)
{
    rewriteLarge(state, u"µ"_s);
}
void BM_LargeArticleFinalSigma(benchmark::State& state)
{
    rewriteLarge(state, u"ς"_s);
}
void BM_LargeArticleDottedCapitalI(benchmark::State& state)
{
    rewriteLarge(state, u"İ"_s);
}
void BM_LargeArticleKelvinSign(benchmark::State& state)
{
    rewriteLarge(state, u"\u212A"_s);
}
void BM_ManyLowerCaseRules(benchmark::State& state)
{
    manyRules(state, false);
}
void BM_ManyCapitalisedRules(benchmark::State& state)
{
    manyRules(state, true);
}

void BM_ReferenceShippedRules(benchmark::State& state)
{
    reference(state, shippedRules);
}
void BM_ProductionShippedRules(benchmark::State& state)
{
    production(state, shippedRules);
}
void BM_ReferenceLargeRules(benchmark::State& state)
{
    reference(state, largeRules);
}
void BM_ProductionLargeRules(benchmark::State& state)
{
    production(state, largeRules);
}

BENCHMARK(BM_ReferenceShippedRules)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProductionShippedRules)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReferenceLargeRules)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ProductionLargeRules)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiteralShippedRules)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckedShippedRules)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargeArticleAscii)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargeArticleMicroSign)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargeArticleFinalSigma)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargeArticleDottedCapitalI)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargeArticleKelvinSign)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ManyLowerCaseRules)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ManyCapitalisedRules)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (!QFile::exists(kThesaurus))
        std::cerr << "The large rule file is made from " << kThesaurus.toStdString()
                  << ", which is missing: install the Debian package mythes-en-us to run those benchmarks.\n";
    return bench::runWithRatios(
        argc, argv,
        {{"speed-up with the shipped rules", "BM_ReferenceShippedRules", "BM_ProductionShippedRules"},
         {"speed-up with the large rules", "BM_ReferenceLargeRules", "BM_ProductionLargeRules"},
         {"slow-down of the checked rewrite", "BM_CheckedShippedRules", "BM_LiteralShippedRules"},
         {"slow-down of a 200 KB article with a micro sign", "BM_LargeArticleMicroSign",
          "BM_LargeArticleAscii"},
         {"slow-down of a 200 KB article with a final sigma", "BM_LargeArticleFinalSigma",
          "BM_LargeArticleAscii"},
         {"slow-down of a 200 KB article with a dotted capital I", "BM_LargeArticleDottedCapitalI",
          "BM_LargeArticleAscii"},
         {"slow-down of a 200 KB article with a Kelvin sign", "BM_LargeArticleKelvinSign",
          "BM_LargeArticleAscii"},
         {"slow-down of 200,000 capitalised rules", "BM_ManyCapitalisedRules", "BM_ManyLowerCaseRules"}});
}
