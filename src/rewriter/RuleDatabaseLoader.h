#pragma once

#include "rewriter/LanguageModel.h"
#include "rewriter/RuleDatabase.h"

#include <QObject>
#include <memory>

namespace morvane {

// Loads the rule database and the language model of the rewrite's fit check on a worker thread,
// so that no window waits for them, and tells when they are there: `error` is empty, or says why
// the rule file could not be read (the rules are then empty); `model` is null when the model file
// cannot be read (the rewrite then goes without the fit check). The signal arrives on the loader's
// thread.
class RuleDatabaseLoader final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RuleDatabaseLoader)

public:
    explicit RuleDatabaseLoader(QObject* parent = nullptr) : QObject(parent) {}

    void load(const QString& applicationFolder);

Q_SIGNALS:
    void rulesLoaded(std::shared_ptr<const morvane::RuleDatabase> rules,
                     std::shared_ptr<const morvane::LanguageModel> model, const QString& error);
};

} // namespace morvane
