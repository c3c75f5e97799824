// A site build of 1,000 generated articles of about 600 words, reported in pages per second.
#include "Corpus.h"
#include "platform/FolderOps.h"
#include "site/SiteBuilder.h"

#include <QDir>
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
            CopyFolder(shipped.filePath(folder), app);
        bench::writeCorpus(articles, kArticles, 600);
    }

    BuildRequest request() const
    {
        Workspace workspace{FeaturedSlots(), SiteSettings::defaults(app), ArticleFolder(articles)};
        for (int n = 0; n < FeaturedSlots::kCount; ++n)
            workspace.slots.FillSlot(n, bench::corpusArticleName(n), articles);
        workspace.settings.siteName = u"Benchmark Site"_s;
        return {app, workspace, 1};
    }
};

void BM_BuildSite(benchmark::State& state)
{
    static const BuildFixture fixture;
    const BuildRequest request = fixture.request();
    for (auto _ : state) {
        const BuildReport report = SiteBuilder().build(request);
        if (report.outcome != BuildReport::Outcome::Built || report.pagesWritten != kArticles)
            state.SkipWithError("the build did not write every page");
    }
    state.counters["pages_per_second"] =
        benchmark::Counter(double(kArticles) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuildSite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
