/*
 * Lists a folder's .txt files, sorted by name with case ignored, and keeps that list until
 * refresh() reads the folder again.
 */
#include "records/ArticleFolder.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace morvane {

QStringList listFiles(const QString& folder, const QString& pattern)
{
    // An empty name would make QDir list the working directory.
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

ArticleFolder::ArticleFolder(const QString& folder) : m_folder(folder)
{
    refresh();
}

QString ArticleFolder::pathOf(const QString& fileName) const
{
    return QDir(m_folder).filePath(fileName);
}

void ArticleFolder::refresh()
{
    m_files = listFiles(m_folder, u"*.txt"_s);
}

} // namespace morvane
