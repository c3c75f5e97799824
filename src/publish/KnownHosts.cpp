/*
 * Keeps accepted SSH host-key fingerprints in a map keyed by host and port, read from and written
 * to a small JSON file. load replaces the whole map and skips malformed entries rather than
 * failing. save rewrites the file atomically from the map. fingerprint and accept read and change
 * only the map in memory, so an accepted key lasts beyond this run only after a save.
 * fingerprintOf turns a raw key into the same text form that the file stores.
 */
#include "publish/KnownHosts.h"

#include "publish/PublishTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// A file above 16 MiB is refused before it is read, so a damaged or huge file is never loaded
// whole into memory.
constexpr qint64 kMaxKnownHostsBytes = qint64(16) * 1024 * 1024;

} // namespace

QString KnownHosts::fileIn(const QString& folder)
{
    return QDir(folder).filePath(u"known_hosts.json"_s);
}

bool KnownHosts::load(const QString& file, QString* error)
{
    // Cleared first, so a failed load leaves an empty list, never a mix of old and new keys.
    m_keys.clear();
    QFile input(file);
    if (!input.exists())
        return true;
    if (!input.open(QIODevice::ReadOnly) || input.size() > kMaxKnownHostsBytes) {
        if (error)
            *error = publishtexts::kKnownHostsUnreadable.arg(
                file, input.isOpen() ? publishtexts::kReasonTooLarge : input.errorString());
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromJson(input.readAll());
    if (!document.isObject()) {
        if (error)
            *error = publishtexts::kKnownHostsUnreadable.arg(file, publishtexts::kReasonNoJson);
        return false;
    }
    for (const auto& value : document.object().value(u"hosts").toArray()) {
        const QJsonObject host = value.toObject();
        const QString name = host.value(u"host").toString();
        const int port = host.value(u"port").toInt();
        const QString fingerprint = host.value(u"fingerprint").toString();
        // Entries are dropped silently when the name is empty, the port is 0 or less (toInt gives
        // 0 for a missing or non-number port), or the fingerprint has another form. A later entry
        // with the same host and port overwrites an earlier one.
        if (!name.isEmpty() && port > 0 && fingerprint.startsWith(u"SHA256:"))
            m_keys[{name, port}] = fingerprint;
    }
    return true;
}

bool KnownHosts::save(const QString& file, QString* error) const
{
    QJsonArray hosts;
    for (const auto& [server, fingerprint] : m_keys)
        hosts.append(QJsonObject{
            {u"host"_s, server.first}, {u"port"_s, server.second}, {u"fingerprint"_s, fingerprint}});
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile output(file);
    output.setDirectWriteFallback(false);
    if (!output.open(QIODevice::WriteOnly) ||
        output.write(QJsonDocument(QJsonObject{{u"version"_s, 1}, {u"hosts"_s, hosts}}).toJson()) < 0 ||
        !output.commit()) {
        if (error)
            *error = publishtexts::kKnownHostsUnwritable.arg(file, output.errorString());
        return false;
    }
    return true;
}

QString KnownHosts::fingerprint(const QString& host, int port) const
{
    const auto found = m_keys.find({host, port});
    return found == m_keys.end() ? QString() : found->second;
}

void KnownHosts::accept(const QString& host, int port, const QString& fingerprint)
{
    m_keys[{host, port}] = fingerprint;
}

QString KnownHosts::fingerprintOf(const QByteArray& hostKey)
{
    const QByteArray digest = QCryptographicHash::hash(hostKey, QCryptographicHash::Sha256);
    // A SHA-256 digest is 32 bytes, which encode to 44 base64 characters with one "=" pad;
    // dropping the pad leaves 43.
    return u"SHA256:"_s + QString::fromLatin1(digest.toBase64(QByteArray::OmitTrailingEquals));
}

} // namespace morvane
