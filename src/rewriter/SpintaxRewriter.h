#pragma once

#include "rewriter/ArticleRewriter.h"
#include "rewriter/RuleDatabase.h"

#include <memory>

namespace morvane {

// Rewrites a body with the rule database: its spintax, spun once.
class SpintaxRewriter final : public ArticleRewriter {
public:
    explicit SpintaxRewriter(std::shared_ptr<const RuleDatabase> rules) : m_rules(std::move(rules)) {}

    QString rewrite(const QString& body, RandomEngine& random) const override;

private:
    std::shared_ptr<const RuleDatabase> m_rules;
};

} // namespace morvane
