#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace morvane {

// A file of a folder that has the right extension but cannot be used, with the reason.
struct UnusableFile {
    QString name; // as well as it can be shown
    QString reason;
};

// What a folder holds of one kind of file.
struct FolderListing {
    QStringList files;            // regular files (links followed), sorted by name, case ignored
    QList<UnusableFile> unusable; // names the file system's encoding cannot hold, pipes, devices,
                                  // broken links
    QString error;                // why the folder could not be listed; empty when it could
};

// The files of `folder` whose names end in `extension` (".txt"; case ignored). Folders are not
// files and are left out without a word.
FolderListing listFiles(const QString& folder, const QString& extension);

// The folder of articles and its .txt files, sorted by name. Every file of the list becomes a
// page of the site.
class ArticleFolder final {
public:
    ArticleFolder() = default;
    explicit ArticleFolder(const QString& folder);

    const QString& folder() const { return m_folder; }
    const QStringList& files() const { return m_files; }
    // The .txt entries that cannot be read as articles, and why.
    const QList<UnusableFile>& unusable() const { return m_unusable; }
    // Why the folder could not be listed; empty when it could.
    const QString& error() const { return m_error; }
    QString pathOf(const QString& fileName) const;

    // Reads the folder's file list again (after a new article was saved into it). False when the
    // folder cannot be listed.
    bool refresh();

private:
    QString m_folder;
    QStringList m_files;
    QList<UnusableFile> m_unusable;
    QString m_error;
};

} // namespace morvane
