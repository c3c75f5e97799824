// A site build of 1,000 generated articles of about 600 words, reported in pages per second, with
// and without rewriting the bodies with the shipped rule file: checked, as the build rewrites;
// checked without the language model's fit check; and with the rule database's own algorithm.
// Each on one worker thread and on one per core (MORVANE_BUILD_THREADS sets the latter).
#include "Corpus.h"
#include "RatioReporter.h"
#include "platform/FolderOps.h"
#include "rewriter/CheckedRewriter.h"
#include "rewriter/Spinner.h"
#include "rewriter/SpintaxOf.h"
#include "site/SiteBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

constexpr int kArticles = 1000;

// An application folder with the shipped template set and images, and the corpus beside it.
struct BuildFixture {
    QTemporaryDir dir;
    QString app = dir.filePath(u"app"_s);
    QString articles = dir.filePath(u"articles"_s);

    BuildFixture()
    {
        const QDir shipped(QStringLiteral(MORVANE_APP_DIR));
        for (const QString& folder : {u"template1"_s, u"template1_novideo"_s, u"appimages"_s})
            copyFolder(shipped.filePath(folder), app);
        QFile::copy(shipped.filePath(u"rwdb.cfg"_s), QDir(app).filePath(u"rwdb.cfg"_s));
        bench::writeCorpus(articles, kArticles, 600);
    }

    BuildRequest request(bool rewrite) const
    {
        BuildInput workspace{FeaturedSlots(), SiteSettings::defaults(app), ArticleFolder(articles)};
        for (int n = 0; n < FeaturedSlots::kCount; ++n)
            workspace.slots.fillSlot(n, bench::corpusArticleName(n), articles);
        workspace.settings.siteName = u"Benchmark Site"_s;
        workspace.settings.rewriteArticles = rewrite;
        return {AppFolders::single(app), workspace, 1};
    }
};

// The rule database's own algorithm, without the checks.
class LiteralRewriter final : public ArticleRewriter {
public:
    explicit LiteralRewriter(std::shared_ptr<const RuleDatabase> rules) : m_rules(std::move(rules)) {}
    QString rewrite(const QString& body, RandomEngine& random) const override
    {
        return spin(spintaxOf(body, *m_rules, random), random);
    }

private:
    std::shared_ptr<const RuleDatabase> m_rules;
};

enum class Rewrite { None, Checked, WithoutModel, Literal };

void build(benchmark::State& state, Rewrite rewrite)
{
    static const BuildFixture fixture;
    BuildRequest request = fixture.request(rewrite != Rewrite::None);
    request.workerThreads = int(state.range(0));
    const auto rules = std::make_shared<const RuleDatabase>(RuleDatabase::loadRules(fixture.app));
    const CheckedRewriter checked(rules, LanguageModel::locate(fixture.app));
    const CheckedRewriter withoutModel(rules, std::shared_ptr<const LanguageModel>());
    const LiteralRewriter literal(rules);
    const ArticleRewriter* rewriter = &checked;
    if (rewrite == Rewrite::WithoutModel)
        rewriter = &withoutModel;
    else if (rewrite == Rewrite::Literal)
        rewriter = &literal;
    for (auto _ : state) {
        const BuildReport report = SiteBuilder(rewriter).build(request);
        if (report.outcome != BuildReport::Outcome::Built || report.pagesWritten != kArticles)
            state.SkipWithError("the build did not write every page");
    }
    state.counters["pages_per_second"] =
        benchmark::Counter(double(kArticles) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BuildSite(benchmark::State& state)
{
    build(state, Rewrite::None);
}
void BM_BuildSiteRewriting(benchmark::State& state)
{
    build(state, Rewrite::Checked);
}
void BM_BuildSiteRewritingWithoutModel(benchmark::State& state)
{
    build(state, Rewrite::WithoutModel);
}
void BM_BuildSiteRewritingLiteral(benchmark::State& state)
{
    build(state, Rewrite::Literal);
}
// Argument: worker threads, 0 for one per core.
BENCHMARK(BM_BuildSite)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_BuildSiteRewriting)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_BuildSiteRewritingWithoutModel)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(BM_BuildSiteRewritingLiteral)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithRatios(
        argc, argv,
        {{"build with rewriting / build without (one worker)", "BM_BuildSiteRewriting/1", "BM_BuildSite/1"},
         {"build with rewriting / build without", "BM_BuildSiteRewriting/0", "BM_BuildSite/0"},
         {"build rewriting without the model / build without", "BM_BuildSiteRewritingWithoutModel/0",
          "BM_BuildSite/0"},
         {"build rewriting literally / build without", "BM_BuildSiteRewritingLiteral/0", "BM_BuildSite/0"},
         {"build on one worker / on one per core", "BM_BuildSite/1", "BM_BuildSite/0"}});
}
