#pragma once

#include "rewriter/ArticleRewriter.h"
#include "rewriter/RewriteChecker.h"
#include "rewriter/RuleDatabase.h"

#include <memory>

namespace morvane {

// Rewrites a body with the rule database, checked: the literal rewrite's places, less those the
// check keeps out (quotations, alternatives that do not fit), headings in their case, spun once.
class CheckedRewriter final : public ArticleRewriter {
public:
    CheckedRewriter(std::shared_ptr<const RuleDatabase> rules, std::shared_ptr<const LanguageModel> model)
        : m_rules(std::move(rules)), m_checker(std::move(model))
    {
    }

    QString rewrite(const QString& body, RandomEngine& random) const override;
    // The checked spintax of the body, before it is spun.
    QString spintax(const QString& body, RandomEngine& random) const;

private:
    std::shared_ptr<const RuleDatabase> m_rules;
    RewriteChecker m_checker;
};

} // namespace morvane
