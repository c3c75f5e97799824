#include "site/SiteBuilder.h"

#include "platform/FolderOps.h"
#include "platform/RandomEngine.h"
#include "platform/StringOps.h"
#include "platform/TextFile.h"
#include "site/ArticleNaming.h"
#include "site/ArticleTable.h"
#include "site/BodyFormatter.h"
#include "site/PageRenderer.h"
#include "site/SiteTexts.h"
#include "site/Sitemap.h"
#include "site/StagedSite.h"
#include "site/TemplateSet.h"
#include "site/WorkerPool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <array>
#include <atomic>
#include <filesystem>
#include <system_error>
#include <vector>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// Related articles of the five featured passes: pass n shows slot n and the four other slots.
constexpr std::array<std::array<int, 4>, FeaturedSlots::kCount> kRelatedSlots = {{
    {1, 2, 3, 4},
    {2, 3, 4, 0},
    {3, 4, 1, 0},
    {4, 0, 1, 2},
    {0, 1, 2, 3},
}};

#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// True when `name` can be the name of a file on the usual file systems (255 bytes, or 255 UTF-16
// units on Windows).
bool fitsFileName(const QString& name)
{
#ifdef Q_OS_WIN
    return name.size() <= 255;
#else
    return QFile::encodeName(name).size() <= 255;
#endif
}

BuildReport ended(BuildReport::Outcome outcome, const QString& title, const QString& message)
{
    BuildReport report;
    report.outcome = outcome;
    report.messageTitle = title;
    report.message = message;
    return report;
}

// The checks made before anything on disk is touched. Without a refusal the templates are loaded.
std::optional<BuildReport> refusal(const BuildRequest& request, const ArticleRewriter* rewriter,
                                   const QString& rewriterUnavailable, Templates& templates)
{
    constexpr auto refused = BuildReport::Outcome::Refused;
    const SiteSettings& settings = request.workspace.settings;
    if (std::optional<BuildReport> incomplete = incompleteSlotsRefusal(request.workspace))
        return incomplete;
    if (!isPlainNameSegment(settings.variation))
        return ended(refused, sitetexts::kTitleError, sitetexts::kBadVariation.arg(settings.variation));
    if (!settings.siteUrl.trimmed().isEmpty() && !normaliseSiteUrl(settings.siteUrl))
        return ended(refused, sitetexts::kTitleError, sitetexts::kBadSiteUrl.arg(settings.siteUrl));
    const QString setFolder = templateSetFolder(request.folders, settings.variation);
    if (!isFolder(setFolder))
        return ended(refused, sitetexts::kTitleError,
                     sitetexts::kTemplateFolderMissing.arg(native(setFolder)));
    QString error;
    if (!loadTemplates(request.folders, settings.variation, settings.videoId, templates, &error))
        return ended(refused, sitetexts::kTitleError, error);
    if (settings.backgroundFile.isEmpty())
        return ended(refused, sitetexts::kTitleError, sitetexts::kSelectBackground);
    const QFileInfo background(settings.backgroundPath());
    if (!background.isFile() || !background.isReadable())
        return ended(refused, sitetexts::kTitleError,
                     sitetexts::kBackgroundMissing.arg(native(background.filePath())));
    if (settings.rewriteArticles && (!rewriter || !rewriterUnavailable.isEmpty()))
        return ended(refused, sitetexts::kTitleError,
                     sitetexts::kRulesUnreadable.arg(rewriterUnavailable.isEmpty() ? u"no rules were loaded"_s
                                                                                   : rewriterUnavailable));
    return std::nullopt;
}

QString finalMessage(const BuildReport& report)
{
    QString message = sitetexts::kDone;
    if (!report.skipped.isEmpty()) {
        const qsizetype count = report.skipped.size();
        message +=
            u"\n\n"_s + (count == 1 ? sitetexts::kOnePageSkipped : sitetexts::kPagesSkipped.arg(count));
        for (const SkippedPage& page : report.skipped)
            message += u'\n' + sitetexts::kPageSkipped.arg(QFileInfo(page.article).fileName(), page.reason);
    }
    if (!report.replaced.isEmpty()) {
        const qsizetype count = report.replaced.size();
        message +=
            u"\n\n"_s + (count == 1 ? sitetexts::kOnePageReplaced : sitetexts::kPagesReplaced.arg(count));
        for (const ReplacedPage& page : report.replaced)
            message += u'\n' + sitetexts::kPageReplaced.arg(page.fileName, QFileInfo(page.article).fileName(),
                                                            QFileInfo(page.replacedArticle).fileName());
    }
    return message;
}

// One page of the build, in page order: what it shows and whether it is written.
struct PagePlan {
    bool index = false;
    PageJob job;
    bool write = false; // readable, and not replaced by a later page of the same file name
};

// One build's pages: the articles read, the pages planned in page order, then rendered and
// written into the staged site folder by the workers, each page on its own.
class BuildRun final {
public:
    BuildRun(const BuildRequest& request, const Templates& templates, const ArticleRewriter* rewriter,
             const SiteBuilder::Observer& observer, BuildReport& report)
        : m_request(request), m_templates(templates), m_observer(observer), m_report(report),
          m_workers(request.workerThreads), m_seed(request.seed ? *request.seed : RandomEngine::deviceSeed()),
          m_rewriter(request.workspace.settings.rewriteArticles ? rewriter : nullptr),
          m_pool(report.notFeaturedPaths)
    {
    }

    // Reads every article of the build, each once. Every page shows all five slot articles, so
    // each must be readable, and the featured ones must have page file names the file system
    // takes. False, with the reason, when one does not.
    bool readArticles(const FeaturedSlots& slots, QString* error)
    {
        QStringList paths;
        for (int n = 0; n < FeaturedSlots::kCount; ++n) {
            const QString& path = slots.slot(n).path;
            if (!paths.contains(path))
                paths.append(path);
            m_slotArticles[std::size_t(n)] = paths.indexOf(path);
        }
        m_poolStart = paths.size();
        paths += m_report.notFeaturedPaths;
        m_articles.read(paths, m_workers);
        for (int n = 0; n < FeaturedSlots::kCount; ++n) {
            const ArticleEntry& article = slotArticle(n);
            if (!article.readable) {
                if (error)
                    *error = native(article.path) + u": "_s + article.text;
                return false;
            }
            if (n > 0 && !fitsFileName(article.pageFileName)) {
                if (error)
                    *error = native(article.path) + u": "_s + sitetexts::kPageNameTooLong;
                return false;
            }
        }
        return true;
    }

    // Works out every page in page order, as one pass over them would meet them: which are
    // skipped, which replace an earlier page of the same file name, and where each page's "More
    // Articles" block takes its links from the pool.
    void plan()
    {
        RandomEngine random(m_seed);
        auto add = [&](bool index, const ArticleEntry* article, const std::array<int, 4>& related) {
            PagePlan page;
            page.index = index;
            page.job.pageArticle = article;
            for (std::size_t n = 0; n < related.size(); ++n)
                page.job.related[n] = &slotArticle(related[n]);
            if (!article->readable) {
                m_report.skipped.append({article->path, article->text});
            } else {
                if (!index && !m_pool.isEmpty())
                    page.job.links = m_pool.takeAttempts(random);
                const QString fileName = index ? u"index.html"_s : article->pageFileName;
                const QString key = kFileNameCase == Qt::CaseSensitive ? fileName : fileName.toLower();
                const auto previous = m_written.constFind(key);
                if (previous == m_written.cend()) {
                    ++m_report.pagesWritten;
                    m_pages.append(fileName);
                } else {
                    if (previous->article != article->path)
                        m_report.replaced.append({fileName, article->path, previous->article});
                    m_plan[std::size_t(previous->page)].write = false;
                }
                page.write = true;
                m_written.insert(key, {article->path, qsizetype(m_plan.size())});
            }
            m_plan.push_back(page);
        };
        for (int pass = 0; pass < FeaturedSlots::kCount; ++pass)
            add(pass == 0, &slotArticle(pass), kRelatedSlots[std::size_t(pass)]);
        // Every further page presents the main article and featured articles 1 to 3.
        for (qsizetype n = m_poolStart; n < m_articles.size(); ++n)
            add(false, &m_articles.at(n), {0, 1, 2, 3});
    }

    // Renders the pages the plan writes into `siteFolder`, on all workers. False, with the reason,
    // when a page cannot be saved.
    bool render(const QString& siteFolder, QString* error)
    {
        const SiteSettings& settings = m_request.workspace.settings;
        const BodyFormatter formatter({settings.moreArticles, m_rewriter}, m_pool,
                                      m_articles.entries().subspan(std::size_t(m_poolStart)));
        const PageRenderer renderer(m_templates, settings, m_request.workspace.slots.slot(0).path, formatter);
        if (m_rewriter && m_observer.captionChanged)
            m_observer.captionChanged(sitetexts::kRewritingCaption);
        const QDir folder(siteFolder);
        std::vector<QString> errors(m_plan.size());
        std::atomic<bool> failed = false;
        const auto renderPage = [&](qsizetype n) {
            const PagePlan& page = m_plan[std::size_t(n)];
            if (!page.write || failed)
                return;
            // Each page rewrites with its own stream, so a seed gives the same site on any number
            // of workers.
            RandomEngine random(RandomEngine::streamSeed(m_seed, std::uint64_t(n)));
            const RenderedPage rendered = page.index ? renderer.renderIndexPage(page.job, random)
                                                     : renderer.renderArticlePage(page.job, random);
            QString reason;
            const bool saved =
                saveBytes(folder.filePath(rendered.fileName), rendered.html, &reason, SaveMode::Direct);
            if (!saved) {
                errors[std::size_t(n)] = reason;
                failed = true;
            }
        };
        const int total = int(m_plan.size());
        const auto progress = [this, total](qsizetype done) {
            if (m_observer.progress && done < total)
                m_observer.progress(int(done), total);
        };
        m_workers.run(qsizetype(m_plan.size()), renderPage, progress);
        if (m_observer.progress)
            m_observer.progress(total, total);
        for (const QString& reason : errors) {
            if (!reason.isEmpty()) {
                if (error)
                    *error = reason;
                return false;
            }
        }
        return true;
    }

    // The file names of the pages in the site, each once, in the order they were first written.
    const QStringList& pages() const { return m_pages; }

private:
    const ArticleEntry& slotArticle(int slot) const
    {
        return m_articles.at(m_slotArticles[std::size_t(slot)]);
    }

    struct Written {
        QString article; // the article last written under a file name
        qsizetype page = 0;
    };

    const BuildRequest& m_request;
    const Templates& m_templates;
    const SiteBuilder::Observer& m_observer;
    BuildReport& m_report;
    WorkerPool m_workers;
    std::uint64_t m_seed;
    const ArticleRewriter* m_rewriter;
    LinkPool m_pool;
    ArticleTable m_articles;
    std::array<qsizetype, FeaturedSlots::kCount> m_slotArticles{};
    qsizetype m_poolStart = 0;
    std::vector<PagePlan> m_plan;
    QHash<QString, Written> m_written; // by page file name
    QStringList m_pages;
};

bool copyBackground(const QString& image, const QString& siteFolder, QString* error)
{
    const QString targetPath = QDir(siteFolder).filePath(kBackgroundImage);
    const QString images = QFileInfo(targetPath).path();
    if (!QDir().mkpath(images)) {
        if (error)
            *error = native(images) + u": the folder cannot be created"_s;
        return false;
    }
    std::error_code code;
    const std::filesystem::path target(targetPath.toStdU16String());
    std::filesystem::copy_file(image.toStdU16String(), target,
                               std::filesystem::copy_options::overwrite_existing, code);
    if (code) {
        if (error)
            *error = native(image) + u": "_s + QString::fromLocal8Bit(code.message());
        return false;
    }
    return true;
}

QString slotName(int slot)
{
    return slot == 0 ? sitetexts::kMainArticle : sitetexts::kFeaturedArticle.arg(slot);
}

// The articles of the folder that get a page of their own besides the featured ones, and what is
// left out, with the reason: files that cannot be articles, articles that share a slot article's
// file name (two articles of one name would write one page file), and names too long for a page.
void sortArticles(const BuildInput& workspace, BuildReport& report)
{
    const ArticleFolder& articles = workspace.articles;
    for (const UnusableFile& file : articles.unusable())
        report.skipped.append({articles.pathOf(file.name), file.reason});
    for (const QString& name : articles.files()) {
        const QString path = articles.pathOf(name);
        int slot = 0;
        while (slot < FeaturedSlots::kCount && workspace.slots.slot(slot).name != name)
            ++slot;
        if (slot < FeaturedSlots::kCount) {
            const QString& slotPath = workspace.slots.slot(slot).path;
            if (QFileInfo(slotPath) != QFileInfo(path))
                report.skipped.append(
                    {path, sitetexts::kSameNameAsSlot.arg(slotName(slot), native(slotPath))});
        } else if (!fitsFileName(pageFileName(path))) {
            report.skipped.append({path, sitetexts::kLeftOut.arg(sitetexts::kPageNameTooLong)});
        } else {
            report.notFeatured.append(name);
            report.notFeaturedPaths.append(path);
        }
    }
}

} // namespace

std::optional<BuildReport> incompleteSlotsRefusal(const BuildInput& input)
{
    if (input.slots.firstEmpty() < 0)
        return std::nullopt;
    return ended(BuildReport::Outcome::Refused, sitetexts::kTitleMissingInfo, sitetexts::kNeedMoreArticles);
}

bool SiteLocation::isBuilt() const
{
    return valid && QFileInfo(index).isFile();
}

SiteLocation siteLocationOf(const QString& outputFolder, const QString& variation)
{
    SiteLocation location;
    location.folder = QDir(outputFolder).filePath(u"template"_s + variation);
    location.index = QDir(location.folder).filePath(u"index.html"_s);
    location.valid = isPlainNameSegment(variation);
    return location;
}

BuildReport SiteBuilder::build(const BuildRequest& request, const Observer& observer) const
{
    Templates templates;
    if (std::optional<BuildReport> refused = refusal(request, m_rewriter, m_rewriterUnavailable, templates))
        return *refused;

    const BuildInput& workspace = request.workspace;
    const QString& variation = workspace.settings.variation;
    const QString siteFolder = siteLocationOf(request.folders.output, variation).folder;
    auto failed = [&](const QString& reason) {
        BuildReport report =
            ended(BuildReport::Outcome::Failed, sitetexts::kTitleError, sitetexts::kBuildFailed.arg(reason));
        report.siteFolder = siteFolder;
        return report;
    };
    if (!workspace.articles.error().isEmpty())
        return failed(workspace.articles.error());

    BuildReport report;
    report.siteFolder = siteFolder;
    sortArticles(workspace, report);
    BuildRun run(request, templates, m_rewriter, observer, report);
    QString error;
    if (!run.readArticles(workspace.slots, &error))
        return failed(error);
    run.plan();

    StagedSite site(request.folders.output, variation);
    if (!site.create(templateSetFolder(request.folders, variation), &error) ||
        !run.render(site.folder(), &error) ||
        !copyBackground(workspace.settings.backgroundPath(), site.folder(), &error))
        return failed(error);
    if (!QFileInfo::exists(QDir(site.folder()).filePath(u"index.html"_s)))
        return failed(sitetexts::kNoMainPage);
    if (!writeSitemap(site.folder(), workspace.settings.siteUrl, run.pages(), QDate::currentDate(), &error) ||
        !site.publish(&error))
        return failed(error);

    report.outcome = BuildReport::Outcome::Built;
    report.messageTitle = sitetexts::kTitleDone;
    report.message = finalMessage(report);
    return report;
}

} // namespace morvane
