#pragma once

#include <QString>
#include <QStringList>

namespace morvane {

// The files of `folder` that match `pattern` (case ignored), sorted by name, case ignored.
QStringList listFiles(const QString& folder, const QString& pattern);

// The folder of articles and its .txt files, sorted by name. Every file of the list becomes a
// page of the site.
class ArticleFolder {
public:
    ArticleFolder() = default;
    explicit ArticleFolder(const QString& folder);

    const QString& folder() const { return m_folder; }
    const QStringList& files() const { return m_files; }
    QString pathOf(const QString& fileName) const;

    // Reads the folder's file list again (after a new article was saved into it).
    void refresh();

private:
    QString m_folder;
    QStringList m_files;
};

} // namespace morvane
