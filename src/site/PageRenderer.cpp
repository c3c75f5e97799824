/*
 * Turns one PageJob into a finished page. render gathers the related articles' summaries, titles
 * and link targets, and formats the page article's body with line breaks first, then emphasis,
 * rewriting and entities. It appends the "More Articles" block on article pages and fills the
 * index or article template. Site-wide tags are filled once in the constructor, so each render
 * only adds per-page values.
 */
#include "site/PageRenderer.h"

#include "site/ArticleNaming.h"
#include "site/Sitemap.h"
#include "site/TagTable.h"

using namespace Qt::StringLiterals;

namespace morvane {

// A site address that fails to normalise leaves m_siteUrl empty, which switches fillAddresses to
// plain file-name addresses.
PageRenderer::PageRenderer(const Templates& templates, const SiteSettings& settings, QString mainArticlePath,
                           const BodyFormatter& formatter)
    : m_index(fillSiteTags(templates.index, settings), PageKind::Index),
      m_article(fillSiteTags(templates.article, settings), PageKind::Article), m_settings(settings),
      m_mainArticlePath(std::move(mainArticlePath)),
      m_siteUrl(normaliseSiteUrl(settings.siteUrl).value_or(QString())), m_formatter(formatter)
{
}

RenderedPage PageRenderer::renderArticlePage(const PageJob& job, RandomEngine& random) const
{
    return render(PageKind::Article, job, random);
}

RenderedPage PageRenderer::renderIndexPage(const PageJob& job, RandomEngine& random) const
{
    return render(PageKind::Index, job, random);
}

QString PageRenderer::linkTarget(const ArticleEntry& article) const
{
    // Matching is by path, so the main article is reached through index.html from every page,
    // never through its own page file.
    return article.path == m_mainArticlePath ? u"index.html"_s : article.address;
}

RenderedPage PageRenderer::render(PageKind kind, const PageJob& job, RandomEngine& random) const
{
    const ArticleEntry& article = *job.pageArticle;
    const bool isIndex = kind == PageKind::Index;
    PageValues values;
    for (std::size_t n = 0; n < job.related.size(); ++n) {
        values.summaries[n] = job.related[n]->summary;
        values.titles[n] = job.related[n]->title;
        values.links[n] = linkTarget(*job.related[n]);
    }
    values.articleTitle = article.title;
    values.articleContent = m_formatter.formatArticleBody(lineEndsToBreaks(article.text), random);
    // The index page never gets a link block even when links are set; an article page gets one
    // only when its plan took attempts.
    if (!isIndex && job.links)
        values.articleContent += m_formatter.linkBlock(*job.links, article.path);
    RenderedPage page;
    page.fileName = isIndex ? u"index.html"_s : article.pageFileName;
    // simplified() collapses whitespace runs and trims the ends before escaping, so a multi-line
    // summary fits one description attribute.
    values.articleDescription = escapeHtml(article.summary.simplified());
    fillAddresses(page.fileName, values);
    page.html = (isIndex ? m_index : m_article).fill(m_settings, values);
    return page;
}

void PageRenderer::fillAddresses(const QString& pageFileName, PageValues& values) const
{
    if (m_siteUrl.isEmpty()) {
        values.pageUrl = pageAddress(pageFileName);
        return;
    }
    values.pageUrl = escapeHtml(pageUrl(m_siteUrl, pageFileName));
    values.canonical = u"<link rel=\"canonical\" href=\""_s + values.pageUrl + u"\">"_s;
    // The share image uses the same absolute base as the page URL, escaped once for both the og
    // and twitter tags.
    const QString image = escapeHtml(m_siteUrl + kBackgroundImage);
    values.shareTags = u"<meta property=\"og:url\" content=\""_s + values.pageUrl + u"\">\n"_s +
                       u"<meta property=\"og:image\" content=\""_s + image + u"\">\n"_s +
                       u"<meta name=\"twitter:image\" content=\""_s + image + u"\">"_s;
}

} // namespace morvane
