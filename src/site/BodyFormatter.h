#pragma once

#include "platform/RandomEngine.h"
#include "rewriter/ArticleRewriter.h"
#include "site/ArticleTable.h"
#include "site/LinkPool.h"

#include <QString>
#include <span>

namespace morvane {

// Every line end of an article (CR LF, LF alone, CR alone) as "<br><br>" followed by a line feed.
QString lineEndsToBreaks(const QString& text);

// The stock phrases in bold or underlined, in the fixed order of the emphasis table, exact in case,
// wherever they stand as whole words (no letter or digit directly before or after).
QString emphasisePhrases(const QString& text);

// Apostrophes and double quotation marks, straight and curly right ones, as numeric entities.
QString quotesToEntities(const QString& text);

// Formats the article bodies of one build. Its methods only read, so all the workers of a build
// share one.
class BodyFormatter final {
public:
    struct Settings {
        QString moreArticlesHeading;
        const ArticleRewriter* rewriter = nullptr; // rewriting is off without one
    };

    // `poolArticles` are the articles of `pool`, position for position.
    BodyFormatter(Settings settings, const LinkPool& pool, std::span<const ArticleEntry> poolArticles);

    // Emphasis, rewriting when switched on (drawing from `random`), then entities.
    QString formatArticleBody(const QString& body, RandomEngine& random) const;

    // The "More Articles" block of a page: a link to the article of each of the attempts' pool
    // positions (taken with LinkPool::takeAttempts); the page's own article and an article without
    // any line use up their attempt without a link. Empty without a pool.
    QString linkBlock(const LinkAttempts& attempts, const QString& ownArticlePath) const;

private:
    Settings m_settings;
    const LinkPool& m_pool;
    std::span<const ArticleEntry> m_poolArticles;
};

} // namespace morvane
