#include "rewriter/SpintaxRewriter.h"

#include "rewriter/Reescribir.h"
#include "rewriter/Spinner.h"

namespace morvane {

QString SpintaxRewriter::rewrite(const QString& body, RandomEngine& random) const
{
    return Spin(Reescribir(body, *m_rules, random), random);
}

} // namespace morvane
