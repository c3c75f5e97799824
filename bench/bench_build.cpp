// A site build of 1,000 generated articles of about 600 words, reported in pages per second, with
// and without rewriting the bodies with the shipped rule file (checked, as the build rewrites).
#include "Corpus.h"
#include "RatioReporter.h"
#include "platform/FolderOps.h"
#include "rewriter/CheckedRewriter.h"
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

void build(benchmark::State& state, bool rewrite)
{
    static const BuildFixture fixture;
    const BuildRequest request = fixture.request(rewrite);
    const CheckedRewriter rewriter(std::make_shared<const RuleDatabase>(RuleDatabase::loadRules(fixture.app)),
                                   LanguageModel::locate(fixture.app));
    for (auto _ : state) {
        const BuildReport report = SiteBuilder(&rewriter).build(request);
        if (report.outcome != BuildReport::Outcome::Built || report.pagesWritten != kArticles)
            state.SkipWithError("the build did not write every page");
    }
    state.counters["pages_per_second"] =
        benchmark::Counter(double(kArticles) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BuildSite(benchmark::State& state)
{
    build(state, false);
}
void BM_BuildSiteRewriting(benchmark::State& state)
{
    build(state, true);
}
BENCHMARK(BM_BuildSite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_BuildSiteRewriting)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithRatios(
        argc, argv, {{"build with rewriting / build without", "BM_BuildSiteRewriting", "BM_BuildSite"}});
}
