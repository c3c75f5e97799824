#include "site/PageRenderer.h"

#include "site/ArticleNaming.h"
#include "site/Sitemap.h"
#include "site/TagTable.h"

using namespace Qt::StringLiterals;

namespace morvane {

PageRenderer::PageRenderer(const Templates& templates, const SiteSettings& settings, QString mainArticlePath,
                           ArticleTexts& texts, BodyFormatter& formatter)
    : m_templates{FillSiteTags(templates.index, settings), FillSiteTags(templates.article, settings)},
      m_settings(settings), m_mainArticlePath(std::move(mainArticlePath)),
      m_siteUrl(NormaliseSiteUrl(settings.siteUrl).value_or(QString())), m_texts(texts),
      m_formatter(formatter)
{
}

bool PageRenderer::RenderArticlePage(const PageJob& job, RenderedPage& page, QString* error)
{
    return render(PageKind::Article, job, page, error);
}

bool PageRenderer::RenderIndexPage(const PageJob& job, RenderedPage& page, QString* error)
{
    return render(PageKind::Index, job, page, error);
}

QString PageRenderer::linkTarget(const QString& articlePath) const
{
    return articlePath == m_mainArticlePath ? u"index.html"_s : PageAddress(PageFileName(articlePath));
}

bool PageRenderer::render(PageKind kind, const PageJob& job, RenderedPage& page, QString* error)
{
    PageValues values;
    for (std::size_t n = 0; n < job.related.size(); ++n) {
        const QString* related = m_texts.text(job.related[n], error);
        if (!related)
            return false;
        values.summaries[n] = ArticleSummary(*related);
    }
    values.articleTitle = EscapeHtml(ArticleTitle(job.pageArticle));
    const QString* body = m_texts.text(job.pageArticle, error);
    if (!body)
        return false;
    const bool isIndex = kind == PageKind::Index;
    values.articleContent = m_formatter.FormatArticleBody(lineEndsToBreaks(*body), !isIndex, job.pageArticle);
    for (std::size_t n = 0; n < job.related.size(); ++n) {
        values.titles[n] = EscapeHtml(ArticleTitle(job.related[n]));
        values.links[n] = linkTarget(job.related[n]);
    }
    page.fileName = isIndex ? u"index.html"_s : PageFileName(job.pageArticle);
    values.articleDescription = EscapeHtml(ArticleSummary(*body).simplified());
    fillAddresses(page.fileName, values);
    page.html = FillPageTags(isIndex ? m_templates.index : m_templates.article, m_settings, values, kind);
    return true;
}

void PageRenderer::fillAddresses(const QString& pageFileName, PageValues& values) const
{
    if (m_siteUrl.isEmpty()) {
        values.pageUrl = PageAddress(pageFileName);
        return;
    }
    values.pageUrl = EscapeHtml(PageUrl(m_siteUrl, pageFileName));
    values.canonical = u"<link rel=\"canonical\" href=\""_s + values.pageUrl + u"\">"_s;
    const QString image = EscapeHtml(m_siteUrl + QString::fromUtf16(kBackgroundImage));
    values.shareTags = u"<meta property=\"og:url\" content=\""_s + values.pageUrl + u"\">\n"_s +
                       u"<meta property=\"og:image\" content=\""_s + image + u"\">\n"_s +
                       u"<meta name=\"twitter:image\" content=\""_s + image + u"\">"_s;
}

} // namespace morvane
