#pragma once

#include "model/SiteSettings.h"
#include "platform/RandomEngine.h"
#include "site/ArticleTable.h"
#include "site/BodyFormatter.h"
#include "site/LinkPool.h"
#include "site/TagTable.h"
#include "site/TemplateSet.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace morvane {

// The article a page shows, the four articles it presents as related, all readable, and on
// article pages of a build with a link pool the attempts of its "More Articles" block.
struct PageJob {
    const ArticleEntry* pageArticle = nullptr;
    std::array<const ArticleEntry*, 4> related{};
    std::optional<LinkAttempts> links;
};

struct RenderedPage {
    QString fileName; // bare file name in the site folder
    QByteArray html;  // as UTF-8, as the file holds it
};

// Fills the templates of one build. Links to the main article point to "index.html", the page that
// shows it. Titles, which come from file names, are HTML-escaped; links are percent-encoded where
// a character would break them. Article bodies and site texts go in as they are: they may hold the
// user's own HTML. With a site address, pages also name their own absolute address (canonical link,
// share tags); without one they name their file. Rendering only reads the renderer, so the workers
// of a build share one.
class PageRenderer final {
public:
    PageRenderer(const Templates& templates, const SiteSettings& settings, QString mainArticlePath,
                 const BodyFormatter& formatter);

    // An article page, named after its article; a rewrite draws from `random`.
    RenderedPage renderArticlePage(const PageJob& job, RandomEngine& random) const;

    // The main page, "index.html", without a link block.
    RenderedPage renderIndexPage(const PageJob& job, RandomEngine& random) const;

    // Where links to an article point, as it stands in an href.
    QString linkTarget(const ArticleEntry& article) const;

private:
    RenderedPage render(PageKind kind, const PageJob& job, RandomEngine& random) const;
    // The page's own address in its tags: absolute under the site address, else its file name.
    void fillAddresses(const QString& pageFileName, PageValues& values) const;

    const PageTemplate m_index; // with the site-wide tags filled in
    const PageTemplate m_article;
    const SiteSettings& m_settings;
    QString m_mainArticlePath;
    QString m_siteUrl; // normalised; empty without a usable site address
    const BodyFormatter& m_formatter;
};

} // namespace morvane
