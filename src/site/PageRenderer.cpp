#include "site/PageRenderer.h"

#include "site/ArticleNaming.h"
#include "site/Sitemap.h"
#include "site/TagTable.h"

using namespace Qt::StringLiterals;

namespace morvane {

PageRenderer::PageRenderer(const Templates& templates, const SiteSettings& settings, QString mainArticlePath,
                           ArticleTexts& texts, BodyFormatter& formatter)
    : m_templates{fillSiteTags(templates.index, settings), fillSiteTags(templates.article, settings)},
      m_settings(settings), m_mainArticlePath(std::move(mainArticlePath)),
      m_siteUrl(normaliseSiteUrl(settings.siteUrl).value_or(QString())), m_texts(texts),
      m_formatter(formatter)
{
}

bool PageRenderer::renderArticlePage(const PageJob& job, RenderedPage& page, QString* error)
{
    return render(PageKind::Article, job, page, error);
}

bool PageRenderer::renderIndexPage(const PageJob& job, RenderedPage& page, QString* error)
{
    return render(PageKind::Index, job, page, error);
}

QString PageRenderer::linkTarget(const QString& articlePath) const
{
    return articlePath == m_mainArticlePath ? u"index.html"_s : pageAddress(pageFileName(articlePath));
}

bool PageRenderer::render(PageKind kind, const PageJob& job, RenderedPage& page, QString* error)
{
    PageValues values;
    for (std::size_t n = 0; n < job.related.size(); ++n) {
        const QString* related = m_texts.text(job.related[n], error);
        if (!related)
            return false;
        values.summaries[n] = articleSummary(*related);
    }
    values.articleTitle = escapeHtml(articleTitle(job.pageArticle));
    const QString* body = m_texts.text(job.pageArticle, error);
    if (!body)
        return false;
    const bool isIndex = kind == PageKind::Index;
    values.articleContent = m_formatter.formatArticleBody(lineEndsToBreaks(*body), !isIndex, job.pageArticle);
    for (std::size_t n = 0; n < job.related.size(); ++n) {
        values.titles[n] = escapeHtml(articleTitle(job.related[n]));
        values.links[n] = linkTarget(job.related[n]);
    }
    page.fileName = isIndex ? u"index.html"_s : pageFileName(job.pageArticle);
    values.articleDescription = escapeHtml(articleSummary(*body).simplified());
    fillAddresses(page.fileName, values);
    page.html = fillPageTags(isIndex ? m_templates.index : m_templates.article, m_settings, values, kind);
    return true;
}

void PageRenderer::fillAddresses(const QString& pageFileName, PageValues& values) const
{
    if (m_siteUrl.isEmpty()) {
        values.pageUrl = pageAddress(pageFileName);
        return;
    }
    values.pageUrl = escapeHtml(pageUrl(m_siteUrl, pageFileName));
    values.canonical = u"<link rel=\"canonical\" href=\""_s + values.pageUrl + u"\">"_s;
    const QString image = escapeHtml(m_siteUrl + kBackgroundImage);
    values.shareTags = u"<meta property=\"og:url\" content=\""_s + values.pageUrl + u"\">\n"_s +
                       u"<meta property=\"og:image\" content=\""_s + image + u"\">\n"_s +
                       u"<meta name=\"twitter:image\" content=\""_s + image + u"\">"_s;
}

} // namespace morvane
