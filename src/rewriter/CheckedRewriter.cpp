#include "rewriter/CheckedRewriter.h"

#include "rewriter/Spinner.h"
#include "rewriter/SpintaxOf.h"

namespace morvane {

QString CheckedRewriter::spintax(const QString& body, RandomEngine& random) const
{
    return m_checker.spintax(spintaxPlacesOf(body, *m_rules, random), *m_rules);
}

QString CheckedRewriter::rewrite(const QString& body, RandomEngine& random) const
{
    return spin(spintax(body, random), random);
}

} // namespace morvane
