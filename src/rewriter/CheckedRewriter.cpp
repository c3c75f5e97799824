/*
 * Hands each body's spintax places, from spintaxPlacesOf, to one RewriteChecker over the shared
 * rules, which checks and spins them. That checker is made once under m_checkerMade: either in the
 * constructor from a given model, or at the first checker() call from the model path.
 */
#include "rewriter/CheckedRewriter.h"

#include "rewriter/SpintaxOf.h"

namespace morvane {

CheckedRewriter::CheckedRewriter(std::shared_ptr<const RuleDatabase> rules,
                                 std::shared_ptr<const LanguageModel> model)
    : m_rules(std::move(rules)), m_checker(std::make_unique<RewriteChecker>(*m_rules, std::move(model)))
{
    // Spending the flag keeps checker() from replacing this checker with one loaded from the empty
    // path.
    std::call_once(m_checkerMade, [] {});
}

CheckedRewriter::CheckedRewriter(std::shared_ptr<const RuleDatabase> rules, QString modelPath)
    : m_rules(std::move(rules)), m_modelPath(std::move(modelPath))
{
}

const RewriteChecker& CheckedRewriter::checker() const
{
    std::call_once(m_checkerMade, [this] {
        m_checker = std::make_unique<RewriteChecker>(*m_rules, LanguageModel::loadForRewriting(m_modelPath));
    });
    return *m_checker;
}

QString CheckedRewriter::spintax(const QString& body, RandomEngine& random) const
{
    return checker().spintax(spintaxPlacesOf(body, *m_rules, random));
}

QString CheckedRewriter::rewrite(const QString& body, RandomEngine& random) const
{
    return checker().rewrite(spintaxPlacesOf(body, *m_rules, random), random);
}

} // namespace morvane
