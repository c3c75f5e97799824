/*
 * Turns a body into spintax with the shared rules, then spins it once.
 */
#include "rewriter/SpintaxRewriter.h"

#include "rewriter/Spinner.h"
#include "rewriter/SpintaxOf.h"

namespace morvane {

QString SpintaxRewriter::rewrite(const QString& body, RandomEngine& random) const
{
    return spin(spintaxOf(body, *m_rules, random), random);
}

} // namespace morvane
