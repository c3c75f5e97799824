#include "site/SiteBuilder.h"

#include "platform/FolderOps.h"
#include "platform/RandomEngine.h"
#include "platform/StringOps.h"
#include "platform/TextFile.h"
#include "site/ArticleNaming.h"
#include "site/ArticleTexts.h"
#include "site/BodyFormatter.h"
#include "site/PageRenderer.h"
#include "site/SiteTexts.h"
#include "site/Sitemap.h"
#include "site/TemplateSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <array>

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

QString text(const char16_t* constant)
{
    return QString::fromUtf16(constant);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

BuildReport ended(BuildReport::Outcome outcome, const char16_t* title, const QString& message)
{
    BuildReport report;
    report.outcome = outcome;
    report.messageTitle = text(title);
    report.message = message;
    return report;
}

// The checks made before anything on disk is touched. Without a refusal the templates are loaded.
std::optional<BuildReport> refusal(const BuildRequest& request, const ArticleRewriter* rewriter,
                                   const QString& rewriterUnavailable, Templates& templates)
{
    constexpr auto refused = BuildReport::Outcome::Refused;
    const SiteSettings& settings = request.workspace.settings;
    if (request.workspace.slots.firstEmpty() >= 0)
        return ended(refused, sitetexts::kTitleMissingInfo, text(sitetexts::kNeedMoreArticles));
    if (!isPlainNameSegment(settings.variation))
        return ended(refused, sitetexts::kTitleError, text(sitetexts::kBadVariation).arg(settings.variation));
    if (!settings.siteUrl.trimmed().isEmpty() && !NormaliseSiteUrl(settings.siteUrl))
        return ended(refused, sitetexts::kTitleError, text(sitetexts::kBadSiteUrl).arg(settings.siteUrl));
    const QString setFolder = TemplateSetFolder(request.applicationFolder, settings.variation);
    if (!Exists(setFolder))
        return ended(refused, sitetexts::kTitleError,
                     text(sitetexts::kTemplateFolderMissing).arg(native(setFolder)));
    QString error;
    if (!LoadTemplates(request.applicationFolder, settings.variation, settings.videoId, templates, &error))
        return ended(refused, sitetexts::kTitleError, error);
    if (settings.backgroundFile.isEmpty())
        return ended(refused, sitetexts::kTitleError, text(sitetexts::kSelectBackground));
    const QFileInfo background(settings.backgroundPath());
    if (!background.isFile() || !background.isReadable())
        return ended(refused, sitetexts::kTitleError,
                     text(sitetexts::kBackgroundMissing).arg(native(background.filePath())));
    if (settings.rewriteArticles && (!rewriter || !rewriterUnavailable.isEmpty()))
        return ended(
            refused, sitetexts::kTitleError,
            text(sitetexts::kRulesUnreadable)
                .arg(rewriterUnavailable.isEmpty() ? u"no rules were loaded"_s : rewriterUnavailable));
    return std::nullopt;
}

QString finalMessage(const BuildReport& report)
{
    QString message = text(sitetexts::kDone);
    if (!report.skipped.isEmpty()) {
        const qsizetype count = report.skipped.size();
        message += u"\n\n"_s + (count == 1 ? text(sitetexts::kOnePageSkipped)
                                           : text(sitetexts::kPagesSkipped).arg(count));
        for (const SkippedPage& page : report.skipped)
            message +=
                u'\n' + text(sitetexts::kPageSkipped).arg(QFileInfo(page.article).fileName(), page.reason);
    }
    if (!report.replaced.isEmpty()) {
        const qsizetype count = report.replaced.size();
        message += u"\n\n"_s + (count == 1 ? text(sitetexts::kOnePageReplaced)
                                           : text(sitetexts::kPagesReplaced).arg(count));
        for (const ReplacedPage& page : report.replaced)
            message += u'\n' + text(sitetexts::kPageReplaced)
                                   .arg(page.fileName, QFileInfo(page.article).fileName(),
                                        QFileInfo(page.replacedArticle).fileName());
    }
    return message;
}

// One build's passes over its pages, written into the staged site folder.
class BuildRun {
public:
    BuildRun(const BuildRequest& request, const Templates& templates, const ArticleRewriter* rewriter,
             const SiteBuilder::Observer& observer, BuildReport& report)
        : m_observer(observer), m_report(report),
          m_random(request.seed ? RandomEngine(*request.seed) : RandomEngine::fromRandomDevice()),
          m_pool(report.notFeaturedPaths),
          m_formatter({request.workspace.settings.moreArticles,
                       request.workspace.settings.rewriteArticles ? rewriter : nullptr,
                       observer.captionChanged},
                      m_pool, m_texts, m_random),
          m_renderer(templates, request.workspace.settings, request.workspace.slots.slot(0).path, m_texts,
                     m_formatter)
    {
    }

    // Renders every page into `siteFolder`. False, with the reason, when a page cannot be saved.
    bool run(const FeaturedSlots& slots, const QString& siteFolder, QString& error)
    {
        m_total = FeaturedSlots::kCount + int(m_report.notFeaturedPaths.size());
        for (int pass = 0; pass < FeaturedSlots::kCount; ++pass) {
            PageJob job{slots.slot(pass).path, {}};
            for (std::size_t n = 0; n < 4; ++n)
                job.related[n] = slots.slot(kRelatedSlots[std::size_t(pass)][n]).path;
            if (!renderPage(pass == 0, job, siteFolder, error))
                return false;
        }
        // Every further page presents the main article and featured articles 1 to 3.
        PageJob job{{}, {slots.slot(0).path, slots.slot(1).path, slots.slot(2).path, slots.slot(3).path}};
        for (const QString& path : m_report.notFeaturedPaths) {
            job.pageArticle = path;
            if (!renderPage(false, job, siteFolder, error))
                return false;
        }
        return true;
    }

    // The file names of the pages in the site, each once, in the order they were first written.
    const QStringList& pages() const { return m_pages; }

private:
    bool renderPage(bool index, const PageJob& job, const QString& siteFolder, QString& error)
    {
        RenderedPage page;
        QString reason;
        const bool rendered = index ? m_renderer.RenderIndexPage(job, page, &reason)
                                    : m_renderer.RenderArticlePage(job, page, &reason);
        if (!rendered) {
            m_report.skipped.append({job.pageArticle, reason});
        } else {
            if (!SaveText(QDir(siteFolder).filePath(page.fileName), page.html, &reason, SaveMode::Direct)) {
                error = reason;
                return false;
            }
            const QString key = kFileNameCase == Qt::CaseSensitive ? page.fileName : page.fileName.toLower();
            const auto previous = m_written.constFind(key);
            if (previous == m_written.cend()) {
                ++m_report.pagesWritten;
                m_pages.append(page.fileName);
            } else if (*previous != job.pageArticle)
                m_report.replaced.append({page.fileName, job.pageArticle, *previous});
            m_written.insert(key, job.pageArticle);
        }
        if (m_observer.progress)
            m_observer.progress(++m_done, m_total);
        return true;
    }

    const SiteBuilder::Observer& m_observer;
    BuildReport& m_report;
    RandomEngine m_random;
    ArticleTexts m_texts;
    LinkPool m_pool;
    BodyFormatter m_formatter;
    PageRenderer m_renderer;
    QHash<QString, QString> m_written; // page file name -> the article last written under it
    QStringList m_pages;
    int m_done = 0;
    int m_total = 0;
};

bool copyBackground(const QString& image, const QString& siteFolder, QString& error)
{
    const QDir images(QDir(siteFolder).filePath(u"assets/images"_s));
    const QString target = images.filePath(u"bg.jpg"_s);
    QFile source(image);
    if (!images.mkpath(u"."_s) || (QFile::exists(target) && !QFile::remove(target)) || !source.copy(target)) {
        error = native(image) + u": "_s + source.errorString();
        return false;
    }
    return true;
}

// Puts the staged site in place of the old one; the old one moves into the staging folder, which
// the caller deletes.
bool swapIn(const QString& staged, const QString& siteFolder, const QString& stagingRoot, QString& error)
{
    QDir dir;
    const QString previous = QDir(stagingRoot).filePath(u"previous"_s);
    const bool hadSite = QFileInfo::exists(siteFolder);
    if (hadSite && !dir.rename(siteFolder, previous)) {
        error = native(siteFolder) + u": the previous site cannot be moved away (is a file of it open?)"_s;
        return false;
    }
    if (!dir.rename(staged, siteFolder)) {
        if (hadSite)
            dir.rename(previous, siteFolder);
        error = native(siteFolder) + u": the new site cannot be put in place"_s;
        return false;
    }
    return true;
}

} // namespace

QString SiteFolder(const QString& applicationFolder, const QString& variation)
{
    return QDir(applicationFolder).filePath(u"output/template"_s + variation);
}

BuildReport SiteBuilder::build(const BuildRequest& request, const Observer& observer) const
{
    Templates templates;
    if (std::optional<BuildReport> refused = refusal(request, m_rewriter, m_rewriterUnavailable, templates))
        return *refused;

    const Workspace& workspace = request.workspace;
    const QString& variation = workspace.settings.variation;
    const QString outputFolder = QDir(request.applicationFolder).filePath(u"output"_s);
    const QString siteFolder = SiteFolder(request.applicationFolder, variation);
    auto failed = [&](const QString& reason) {
        BuildReport report = ended(BuildReport::Outcome::Failed, sitetexts::kTitleError,
                                   text(sitetexts::kBuildFailed).arg(reason));
        report.siteFolder = siteFolder;
        return report;
    };

    if (!QDir().mkpath(outputFolder))
        return failed(native(outputFolder) + u": the folder cannot be created"_s);
    // The staging folder sits beside the site, inside the output folder, and is always deleted.
    QTemporaryDir staging(QDir(outputFolder).filePath(u".template"_s + variation + u".build-XXXXXX"_s));
    if (!staging.isValid())
        return failed(staging.errorString());
    staging.setAutoRemove(false);
    struct StagingCleanup {
        QString path;
        ~StagingCleanup() { KillFolder(path); }
    } cleanup{staging.path()};

    QString error;
    if (!CopyFolder(TemplateSetFolder(request.applicationFolder, variation), staging.path(), &error))
        return failed(error);
    const QString staged = QDir(staging.path()).filePath(u"template"_s + variation);
    QFile::remove(QDir(staged).filePath(u"index.html"_s));
    QFile::remove(QDir(staged).filePath(u"article.html"_s));

    BuildReport report;
    report.siteFolder = siteFolder;
    for (const QString& name : workspace.articles.files()) {
        bool featured = false;
        for (int n = 0; n < FeaturedSlots::kCount && !featured; ++n)
            featured = workspace.slots.slot(n).caption == name;
        if (!featured) {
            report.notFeatured.append(name);
            report.notFeaturedPaths.append(workspace.articles.pathOf(name));
        }
    }

    BuildRun run(request, templates, m_rewriter, observer, report);
    if (!run.run(workspace.slots, staged, error) ||
        !copyBackground(workspace.settings.backgroundPath(), staged, error) ||
        !WriteSitemap(staged, workspace.settings.siteUrl, run.pages(), QDate::currentDate(), error) ||
        !swapIn(staged, siteFolder, staging.path(), error))
        return failed(error);

    report.outcome = BuildReport::Outcome::Built;
    report.messageTitle = text(sitetexts::kTitleDone);
    report.message = finalMessage(report);
    return report;
}

} // namespace morvane
