#include "site/StagedSite.h"

#include "platform/FolderOps.h"
#include "site/SiteLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

StagedSite::StagedSite(QString outputFolder, QString variation)
    : m_outputFolder(std::move(outputFolder)), m_variation(std::move(variation)),
      m_siteFolder(QDir(m_outputFolder).filePath(u"template"_s + m_variation))
{
}

StagedSite::~StagedSite()
{
    QString error;
    if (!m_staging.isEmpty() && !removeFolderTree(m_staging, &error))
        qCWarning(lcSite).noquote() << "the staging folder stays, a later build removes it:" << error;
}

bool StagedSite::create(const QString& templateSetFolder, QString* error)
{
    if (!QDir().mkpath(m_outputFolder)) {
        if (error)
            *error = native(m_outputFolder) + u": the folder cannot be created"_s;
        return false;
    }
    m_lock =
        std::make_unique<QLockFile>(QDir(m_outputFolder).filePath(u".template"_s + m_variation + u".lock"_s));
    m_lock->setStaleLockTime(0); // a lock is stale only when its build is gone, however long a build takes
    if (!m_lock->lock()) {
        if (error)
            *error = native(m_lock->fileName()) + u": the build lock cannot be taken"_s;
        m_lock.reset();
        return false;
    }
    recoverAndSweep();

    QTemporaryDir staging(QDir(m_outputFolder).filePath(u".template"_s + m_variation + u".build-XXXXXX"_s));
    if (!staging.isValid()) {
        if (error)
            *error = staging.errorString();
        return false;
    }
    staging.setAutoRemove(false);
    m_staging = staging.path();
    if (!copyFolder(templateSetFolder, m_staging, error))
        return false;
    m_staged = QDir(m_staging).filePath(QFileInfo(templateSetFolder).fileName());
    // The two templates came with the copy; the pages take their place.
    for (const QString& name : {u"index.html"_s, u"article.html"_s}) {
        QFile file(QDir(m_staged).filePath(name));
        if (file.exists() && !file.remove()) {
            if (error)
                *error = native(file.fileName()) + u": "_s + file.errorString();
            return false;
        }
    }
    return true;
}

bool StagedSite::publish(QString* error)
{
    return swapFolders(m_staged, m_siteFolder, QDir(m_staging).filePath(u"previous"_s), error);
}

// A build killed between the two renames of a swap left the previous site in its staging folder,
// under "previous", and no site: it is put back. Every other staging folder of this variation is
// what an interrupted build left and goes; one that still holds a previous site that cannot be put
// back stays.
void StagedSite::recoverAndSweep()
{
    const QString prefix = u".template"_s + m_variation + u".build-"_s;
    const QDir output(m_outputFolder);
    for (const QString& name : output.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!name.startsWith(prefix))
            continue;
        const QString stale = output.filePath(name);
        const QString previous = QDir(stale).filePath(u"previous"_s);
        if (QFileInfo(previous).isDir() && !QFileInfo::exists(m_siteFolder) &&
            !QDir().rename(previous, m_siteFolder)) {
            qCWarning(lcSite).noquote()
                << "a previous site cannot be put back and stays at" << native(previous);
            continue;
        }
        QString error;
        if (!removeFolderTree(stale, &error))
            qCWarning(lcSite).noquote() << "an interrupted build's folder cannot be removed:" << error;
    }
}

} // namespace morvane
