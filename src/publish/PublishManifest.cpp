/*
 * Reads and writes the record of one destination as a JSON object holding a version, the
 * destination's normalised address and a "files" array of path, size and SHA-256 entries.
 * fileFor() picks the record's file from the address, load() fills the map from it and save()
 * writes the map back whole. load() accepts a record only when every entry is well formed, so a
 * damaged file never yields a partial record.
 */
#include "publish/PublishManifest.h"

#include "publish/PublishTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// A record of 100,000 files is a few megabytes; anything far larger is no record of ours.
constexpr qint64 kMaxManifestBytes = qint64(256) * 1024 * 1024;

// Only lower-case hex passes, matching what toHex() produces, so a digest stored in upper case
// makes load() reject the whole record.
bool isSha256Hex(const QByteArray& text)
{
    // 32 bytes of SHA-256 at two hex digits each give 64 characters.
    if (text.size() != 64)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace

QString PublishManifest::defaultFolder()
{
    // The window's application data folder, named here so that the command line shares it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Morvane/publish"_s;
}

QString PublishManifest::fileFor(const QString& folder, const PublishDestination& destination)
{
    // Hashing the address gives a fixed-length name safe on any file system; two addresses that
    // normalise alike share one record.
    const QByteArray key =
        QCryptographicHash::hash(destination.normalisedUrl().toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(folder).filePath(QString::fromLatin1(key) + u".json"_s);
}

bool PublishManifest::load(const QString& file, QString* error)
{
    m_entries.clear();
    QFile input(file);
    // A missing file gives true with no entries, since the map was already cleared.
    if (!input.exists())
        return true;
    if (!input.open(QIODevice::ReadOnly)) {
        if (error)
            *error = publishtexts::kManifestUnreadable.arg(file, input.errorString());
        return false;
    }
    // The size is checked before readAll(), so an oversized file is never read into memory.
    if (input.size() > kMaxManifestBytes) {
        if (error)
            *error = publishtexts::kManifestCorrupt.arg(file, publishtexts::kReasonTooLarge);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &parseError);
    // A JSON array or a bare value parses with NoError yet is no object, which is why
    // kReasonNoJson stands in for the parser's message.
    if (!document.isObject()) {
        if (error)
            *error = publishtexts::kManifestCorrupt.arg(file, parseError.error == QJsonParseError::NoError
                                                                  ? publishtexts::kReasonNoJson
                                                                  : parseError.errorString());
        return false;
    }
    const QJsonObject root = document.object();
    m_destination = root.value(u"destination").toString();
    const QJsonArray files = root.value(u"files").toArray();
    for (const auto& value : files) {
        const QJsonObject object = value.toObject();
        const QString path = object.value(u"path").toString();
        const QByteArray sha = object.value(u"sha256").toString().toLatin1();
        const double size = object.value(u"size").toDouble(-1);
        if (path.isEmpty() || !isSha256Hex(sha) || size < 0) {
            if (error)
                *error = publishtexts::kManifestCorrupt.arg(file, publishtexts::kReasonBadEntry);
            // Clearing drops the entries read before the bad one, so the caller never sees half a
            // record.
            m_entries.clear();
            return false;
        }
        // A path listed twice keeps its later entry.
        m_entries[path] = Entry{qint64(size), sha};
    }
    return true;
}

bool PublishManifest::save(const QString& file, QString* error) const
{
    QJsonArray files;
    // std::map walks its keys in path order, so the same record always serialises to the same
    // bytes.
    for (const auto& [path, entry] : m_entries)
        files.append(QJsonObject{{u"path"_s, path},
                                 {u"size"_s, double(entry.size)},
                                 {u"sha256"_s, QString::fromLatin1(entry.sha256)}});
    const QJsonObject root{{u"version"_s, 1}, {u"destination"_s, m_destination}, {u"files"_s, files}};

    // The result of mkpath() is not checked; a folder that cannot be made shows up as a failure to
    // open below.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile output(file);
    // Without the fallback, QSaveFile fails rather than write straight into the target, so the old
    // record is never left half overwritten.
    output.setDirectWriteFallback(false);
    // commit() renames the temporary file into place; on any failure the previous record stays as
    // it was.
    if (!output.open(QIODevice::WriteOnly) ||
        output.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0 || !output.commit()) {
        if (error)
            *error = publishtexts::kManifestUnwritable.arg(file, output.errorString());
        return false;
    }
    return true;
}

} // namespace morvane
