#pragma once

#include <QString>
#include <map>
#include <utility>

namespace morvane {

// The SSH host keys the user accepted, by host and port, as "SHA256:<base64>" fingerprints, kept in a
// JSON file of Morvane's own ("known_hosts.json" in the publishing folder): an unknown key is
// accepted only when the user names its fingerprint, a changed key never.
class KnownHosts final {
public:
    static QString fileIn(const QString& folder);

    // A missing file is an empty list.
    bool load(const QString& file, QString* error = nullptr);
    bool save(const QString& file, QString* error = nullptr) const;

    // The accepted fingerprint of a server, empty when none is.
    QString fingerprint(const QString& host, int port) const;
    void accept(const QString& host, int port, const QString& fingerprint);

    // The OpenSSH-style fingerprint of a raw host key: "SHA256:" and its unpadded base64 digest.
    static QString fingerprintOf(const QByteArray& hostKey);

private:
    std::map<std::pair<QString, int>, QString> m_keys;
};

} // namespace morvane
