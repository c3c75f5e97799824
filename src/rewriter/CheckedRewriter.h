#pragma once

#include "rewriter/ArticleRewriter.h"
#include "rewriter/RewriteChecker.h"
#include "rewriter/RuleDatabase.h"

#include <QString>
#include <memory>
#include <mutex>

namespace morvane {

// Rewrites a body with the rule database, checked: the literal rewrite's places, less those the
// check keeps out (quotations, alternatives that do not fit), headings in their case, spun once.
class CheckedRewriter final : public ArticleRewriter {
public:
    // Checked with this model; without one (nullptr), without the fit check.
    CheckedRewriter(std::shared_ptr<const RuleDatabase> rules, std::shared_ptr<const LanguageModel> model);
    // Checked with the model in `modelPath`, read at the first rewrite, on the thread that rewrites:
    // a program that never rewrites never holds the model.
    CheckedRewriter(std::shared_ptr<const RuleDatabase> rules, QString modelPath);

    QString rewrite(const QString& body, RandomEngine& random) const override;
    // The checked spintax of the body, before it is spun.
    QString spintax(const QString& body, RandomEngine& random) const;

private:
    const RewriteChecker& checker() const;

    std::shared_ptr<const RuleDatabase> m_rules;
    QString m_modelPath;
    mutable std::once_flag m_checkerMade;
    mutable std::unique_ptr<RewriteChecker> m_checker;
};

} // namespace morvane
