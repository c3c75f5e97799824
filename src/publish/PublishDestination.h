#pragma once

#include <QString>
#include <optional>

namespace morvane {

// Where a site is published: an SFTP or FTP server folder, or a local folder. The address never
// holds a password; the password comes with the publish request.
struct PublishDestination {
    enum class Scheme { Sftp, Ftp, File };

    Scheme scheme = Scheme::File;
    QString user;
    QString host; // lower case; empty for a folder
    int port = 0; // the scheme's default when the address names none; 0 for a folder
    QString path; // decoded; "/..." for SFTP and folders, relative to the login folder for FTP

    // Parses and checks an address: sftp://user@host[:port]/path, ftp://user@host[:port]/path or
    // file:///path. Refuses any other scheme, control characters, a password, a missing host or
    // user, a query or fragment and ".." folders.
    static std::optional<PublishDestination> parse(const QString& text, QString* error = nullptr);

    // The address in one spelling: the default port written out, no trailing slash. Publishes to
    // the same destination always give the same text, whatever the spelling they were given in.
    QString normalisedUrl() const;

    // "host:port" for a server, the folder for a folder: how messages name the destination.
    QString displayName() const;

    // `relative` (a site path such as "css/site.css") at the destination, decoded.
    QString remotePath(const QString& relative) const;
};

} // namespace morvane
