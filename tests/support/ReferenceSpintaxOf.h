#pragma once

#include "platform/RandomEngine.h"

#include <QString>
#include <QStringList>

namespace morvane::test {

// The rewrite exactly as its steps read, one rule, term and separator after the other over the
// whole lower-cased text (a capitalised word getting capitalised alternatives): the reference the
// fast rewriter must equal.
QString referenceSpintaxOf(const QString& source, const QStringList& ruleLines, RandomEngine& random);

} // namespace morvane::test
