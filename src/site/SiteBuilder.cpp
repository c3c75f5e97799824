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
#include "site/StagedSite.h"
#include "site/TemplateSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <array>
#include <filesystem>
#include <system_error>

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

// One build's passes over its pages, written into the staged site folder.
class BuildRun final {
public:
    BuildRun(const BuildRequest& request, const Templates& templates, const ArticleRewriter* rewriter,
             const SiteBuilder::Observer& observer, BuildReport& report)
        : m_observer(observer), m_report(report), m_random(RandomEngine::seededOrRandom(request.seed)),
          m_pool(report.notFeaturedPaths),
          m_formatter({request.workspace.settings.moreArticles,
                       request.workspace.settings.rewriteArticles ? rewriter : nullptr,
                       observer.captionChanged},
                      m_pool, m_texts, m_random),
          m_renderer(templates, request.workspace.settings, request.workspace.slots.slot(0).path, m_texts,
                     m_formatter)
    {
    }

    // Every page shows all five slot articles, so each must be readable, and the featured ones
    // must have page file names the file system takes. False, with the reason, when one does not.
    bool readSlots(const FeaturedSlots& slots, QString& error)
    {
        for (int n = 0; n < FeaturedSlots::kCount; ++n) {
            const QString& path = slots.slot(n).path;
            QString reason;
            if (!m_texts.text(path, &reason)) {
                error = native(path) + u": "_s + reason;
                return false;
            }
            if (n > 0 && !fitsFileName(pageFileName(path))) {
                error = native(path) + u": "_s + sitetexts::kPageNameTooLong;
                return false;
            }
        }
        return true;
    }

    // Renders every page into `siteFolder`. False, with the reason, when a featured page cannot be
    // made or any page cannot be saved.
    bool run(const FeaturedSlots& slots, const QString& siteFolder, QString& error)
    {
        m_total = FeaturedSlots::kCount + int(m_report.notFeaturedPaths.size());
        for (int pass = 0; pass < FeaturedSlots::kCount; ++pass) {
            PageJob job{slots.slot(pass).path, {}};
            for (std::size_t n = 0; n < 4; ++n)
                job.related[n] = slots.slot(kRelatedSlots[std::size_t(pass)][n]).path;
            const qsizetype skippedBefore = m_report.skipped.size();
            if (!renderPage(pass == 0, job, siteFolder, error))
                return false;
            if (m_report.skipped.size() > skippedBefore) {
                error = native(job.pageArticle) + u": "_s + m_report.skipped.last().reason;
                return false;
            }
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
        const bool rendered = index ? m_renderer.renderIndexPage(job, page, &reason)
                                    : m_renderer.renderArticlePage(job, page, &reason);
        if (!rendered) {
            m_report.skipped.append({job.pageArticle, reason});
        } else {
            if (!saveText(QDir(siteFolder).filePath(page.fileName), page.html, &reason, SaveMode::Direct)) {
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
    const QString targetPath = QDir(siteFolder).filePath(kBackgroundImage);
    const QString images = QFileInfo(targetPath).path();
    if (!QDir().mkpath(images)) {
        error = native(images) + u": the folder cannot be created"_s;
        return false;
    }
    std::error_code code;
    const std::filesystem::path target(targetPath.toStdU16String());
    std::filesystem::copy_file(image.toStdU16String(), target,
                               std::filesystem::copy_options::overwrite_existing, code);
    if (code) {
        error = native(image) + u": "_s + QString::fromLocal8Bit(code.message());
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
    if (!run.readSlots(workspace.slots, error))
        return failed(error);

    StagedSite site(request.folders.output, variation);
    if (!site.create(templateSetFolder(request.folders, variation), error) ||
        !run.run(workspace.slots, site.folder(), error) ||
        !copyBackground(workspace.settings.backgroundPath(), site.folder(), error))
        return failed(error);
    if (!QFileInfo::exists(QDir(site.folder()).filePath(u"index.html"_s)))
        return failed(sitetexts::kNoMainPage);
    if (!writeSitemap(site.folder(), workspace.settings.siteUrl, run.pages(), QDate::currentDate(), error) ||
        !site.publish(error))
        return failed(error);

    report.outcome = BuildReport::Outcome::Built;
    report.messageTitle = sitetexts::kTitleDone;
    report.message = finalMessage(report);
    return report;
}

} // namespace morvane
