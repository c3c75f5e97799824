#pragma once

#include "model/SiteSettings.h"
#include "site/ArticleTexts.h"
#include "site/BodyFormatter.h"
#include "site/TagTable.h"
#include "site/TemplateSet.h"

#include <QString>
#include <array>

namespace morvane {

// The article a page shows and the four articles it presents as related.
struct PageJob {
    QString pageArticle;
    std::array<QString, 4> related;
};

struct RenderedPage {
    QString fileName; // bare file name in the site folder
    QString html;
};

// Fills the templates of one build. Links to the main article point to "index.html", the page that
// shows it. Titles, which come from file names, are HTML-escaped; links are percent-encoded where
// a character would break them. Article bodies and site texts go in as they are: they may hold the
// user's own HTML. With a site address, pages also name their own absolute address (canonical link,
// share tags); without one they name their file.
class PageRenderer final {
public:
    PageRenderer(const Templates& templates, const SiteSettings& settings, QString mainArticlePath,
                 ArticleTexts& texts, BodyFormatter& formatter);

    // An article page, named after its article. False, with the reason, when one of the articles
    // cannot be read; nothing of the page is made then.
    bool renderArticlePage(const PageJob& job, RenderedPage& page, QString* error = nullptr);

    // The main page, "index.html", without a link block.
    bool renderIndexPage(const PageJob& job, RenderedPage& page, QString* error = nullptr);

    // Where links to an article point, as it stands in an href.
    QString linkTarget(const QString& articlePath) const;

private:
    bool render(PageKind kind, const PageJob& job, RenderedPage& page, QString* error);
    // The page's own address in its tags: absolute under the site address, else its file name.
    void fillAddresses(const QString& pageFileName, PageValues& values) const;

    const Templates m_templates; // with the site-wide tags filled in
    const SiteSettings& m_settings;
    QString m_mainArticlePath;
    QString m_siteUrl; // normalised; empty without a usable site address
    ArticleTexts& m_texts;
    BodyFormatter& m_formatter;
};

} // namespace morvane
