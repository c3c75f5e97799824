/*
 * Reads, writes and deletes passwords through QtKeychain jobs under one service name. Each call
 * runs its job to the end in a local event loop before it returns.
 */
#include "mainwindow/KeychainPasswordStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

const QString kService = u"Morvane"_s;

// Runs a keychain job to its end without blocking the window's painting.
void runJob(QKeychain::Job& job)
{
    // The job lives on the caller's stack; with auto-delete on, it would delete itself after
    // finishing, and its stack destructor would run on freed memory.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // The nested loop also runs other events, so other slots may run before this returns.
    loop.exec();
}

} // namespace

std::optional<QString> KeychainPasswordStore::read(const QString& key)
{
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    runJob(job);
    // Any error, a missing key included, gives nullopt.
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

bool KeychainPasswordStore::write(const QString& key, const QString& password, QString* error)
{
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(password);
    runJob(job);
    if (job.error() == QKeychain::NoError)
        return true;
    if (error)
        *error = job.errorString();
    return false;
}

void KeychainPasswordStore::remove(const QString& key)
{
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(key);
    runJob(job);
}

} // namespace morvane
