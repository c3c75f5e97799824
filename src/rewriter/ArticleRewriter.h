#pragma once

#include "platform/RandomEngine.h"

#include <QString>

namespace morvane {

// Rewrites an article body into new random wording. The site build calls it for every page body
// when rewriting is switched on.
class ArticleRewriter {
public:
    virtual ~ArticleRewriter() = default;
    virtual QString rewrite(const QString& body, RandomEngine& random) const = 0;
};

} // namespace morvane
