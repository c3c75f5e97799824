#pragma once

#include "rewriter/RuleDatabase.h"

#include <QObject>
#include <memory>

namespace morvane {

// Loads the rule database on a worker thread, so that no window waits for it, and tells when the
// rules are there: `error` is empty, or says why the rule file could not be read (the rules are then
// empty). The signal arrives on the loader's thread.
class RuleDatabaseLoader final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RuleDatabaseLoader)

public:
    explicit RuleDatabaseLoader(QObject* parent = nullptr) : QObject(parent) {}

    void load(const QString& applicationFolder);

Q_SIGNALS:
    void rulesLoaded(std::shared_ptr<const morvane::RuleDatabase> rules, const QString& error);
};

} // namespace morvane
