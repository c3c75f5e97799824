#pragma once

#include "publish/PublishDestination.h"

#include <QByteArray>
#include <QString>
#include <map>

namespace morvane {

// What the publishes to one destination sent: every file's site path with its size and SHA-256. It
// lives on the user's machine, one file per destination, and is what the next publish compares the
// site with; only files recorded here are ever deleted from the destination.
class PublishManifest final {
public:
    struct Entry {
        qint64 size = 0;
        QByteArray sha256; // hexadecimal, lower case
        bool operator==(const Entry&) const = default;
    };

    // The folder of the records and known host keys, shared by the window and the command line:
    // the user's data folder + "/Morvane/publish" (~/.local/share/Morvane/publish).
    static QString defaultFolder();
    // The record of `destination` in `folder`: "<sha256 of the normalised address>.json".
    static QString fileFor(const QString& folder, const PublishDestination& destination);

    // Reads a record; a missing file is an empty record (the destination was never published to).
    bool load(const QString& file, QString* error = nullptr);
    // Writes the record through a temporary file renamed into place, creating the folder.
    bool save(const QString& file, QString* error = nullptr) const;

    const std::map<QString, Entry>& entries() const { return m_entries; }
    void set(const QString& path, const Entry& entry) { m_entries[path] = entry; }
    void remove(const QString& path) { m_entries.erase(path); }
    void setDestination(const QString& normalisedUrl) { m_destination = normalisedUrl; }

private:
    QString m_destination;
    std::map<QString, Entry> m_entries;
};

} // namespace morvane
