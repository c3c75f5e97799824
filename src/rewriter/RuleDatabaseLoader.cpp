#include "rewriter/RuleDatabaseLoader.h"

#include <QThread>

namespace morvane {

void RuleDatabaseLoader::load(const QString& applicationFolder)
{
    struct Result {
        std::shared_ptr<const RuleDatabase> rules;
        QString error;
    };
    auto result = std::make_shared<Result>();
    QThread* worker = QThread::create([result, applicationFolder] {
        result->rules =
            std::make_shared<const RuleDatabase>(RuleDatabase::loadRules(applicationFolder, &result->error));
    });
    // Queued to the loader's thread; dropped if the loader is gone by then.
    connect(worker, &QThread::finished, this,
            [this, result] { Q_EMIT rulesLoaded(result->rules, result->error); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

} // namespace morvane
