/*
 * Copies site files into a local folder and deletes them from it, answering the same open, upload
 * and remove calls as the server publishers. open makes the folder once. Each upload then creates
 * any missing subfolders, streams the local file through QSaveFile in chunks, and commits only
 * when every chunk was written. cancel sets a flag that upload checks between chunks.
 */
#include "publish/FolderPublisher.h"

#include "publish/PublishTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// One mebibyte per read, so a large file is never held whole in memory and a cancel is noticed
// after at most this much more is written.
constexpr qint64 kChunkBytes = qint64(1024) * 1024;

} // namespace

PublisherResult FolderPublisher::open()
{
    // mkpath also succeeds when the folder already exists, so a folder from an earlier publish
    // passes.
    if (!QDir().mkpath(m_folder) || !QFileInfo(m_folder).isDir())
        return {PublisherResult::Status::ConnectionFailed,
                publishtexts::kFolderUnwritable.arg(m_folder, publishtexts::kReasonNotAFolder)};
    return PublisherResult::done();
}

PublisherResult FolderPublisher::upload(const QString& localFile, const QString& path)
{
    const auto failed = [&path](const QString& reason) {
        return PublisherResult{PublisherResult::Status::FileFailed,
                               publishtexts::kUploadFailed.arg(path, reason)};
    };
    const QString target = QDir(m_folder).filePath(path);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return failed(publishtexts::kReasonNoFolder);
    QFile input(localFile);
    if (!input.open(QIODevice::ReadOnly))
        return failed(input.errorString());
    // QSaveFile writes a temporary file in the target's folder and renames it over the target.
    QSaveFile output(target);
    // With the fallback off, QSaveFile fails rather than writing straight into the target when it
    // cannot make its temporary file, so a half-written file never takes the target's place.
    output.setDirectWriteFallback(false);
    if (!output.open(QIODevice::WriteOnly))
        return failed(output.errorString());
    while (!input.atEnd()) {
        if (m_cancel) {
            // Drops the temporary file, so an earlier file at the target stays as it was.
            output.cancelWriting();
            return {PublisherResult::Status::Cancelled, publishtexts::kCancelled};
        }
        const QByteArray chunk = input.read(kChunkBytes);
        // An empty read is either the end of the file or an error, and only the error ends the
        // upload; the uncommitted output is then discarded.
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError)
            return failed(input.errorString());
        if (output.write(chunk) != chunk.size())
            return failed(output.errorString());
    }
    if (!output.commit())
        return failed(output.errorString());
    return PublisherResult::done();
}

PublisherResult FolderPublisher::remove(const QString& path)
{
    QFile file(QDir(m_folder).filePath(path));
    // A file that is already missing counts as removed, so a repeated deletion or a file deleted
    // by hand is not a failure.
    if (!file.exists() || file.remove())
        return PublisherResult::done();
    return {PublisherResult::Status::FileFailed, publishtexts::kDeleteFailed.arg(path, file.errorString())};
}

} // namespace morvane
