#pragma once

#include "platform/RandomEngine.h"
#include "rewriter/ArticleRewriter.h"
#include "site/ArticleTexts.h"
#include "site/LinkPool.h"

#include <QString>
#include <functional>

namespace morvane {

// Every line end of an article (CR LF, LF alone, CR alone) as "<br><br>" followed by a line feed.
QString lineEndsToBreaks(const QString& text);

// The stock phrases in bold or underlined, in the fixed order of the emphasis table, exact in case,
// wherever they stand as whole words (no letter or digit directly before or after).
QString emphasisePhrases(const QString& text);

// Apostrophes and double quotation marks, straight and curly right ones, as numeric entities.
QString quotesToEntities(const QString& text);

// Formats the article bodies of one build. The link pool's cursor, the random engine and the
// article texts are shared by all pages of the build.
class BodyFormatter final {
public:
    struct Settings {
        QString moreArticlesHeading;
        const ArticleRewriter* rewriter = nullptr; // rewriting is off without one
        std::function<void(const QString&)> captionChanged;
    };

    BodyFormatter(Settings settings, LinkPool& pool, ArticleTexts& texts, RandomEngine& random);

    // Emphasis, entities, rewriting when switched on, and on article pages (addLinks) the
    // "More Articles" block: 3 to 6 attempts, each taking the pool's next article; the page's own
    // article and an article without any line use up their attempt without a link.
    QString formatArticleBody(const QString& body, bool addLinks, const QString& ownArticlePath);

private:
    QString linkBlock(const QString& ownArticlePath);

    Settings m_settings;
    LinkPool& m_pool;
    ArticleTexts& m_texts;
    RandomEngine& m_random;
};

} // namespace morvane
