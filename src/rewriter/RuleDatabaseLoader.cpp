#include "rewriter/RuleDatabaseLoader.h"

#include <QThread>

namespace morvane {

void RuleDatabaseLoader::load(const QString& applicationFolder)
{
    auto rules = std::make_shared<std::shared_ptr<const RuleDatabase>>();
    QThread* worker = QThread::create([rules, applicationFolder] {
        *rules = std::make_shared<const RuleDatabase>(RuleDatabase::LoadRules(applicationFolder));
    });
    // Queued to the loader's thread; dropped if the loader is gone by then.
    connect(worker, &QThread::finished, this, [this, rules] { Q_EMIT rulesLoaded(*rules); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

} // namespace morvane
