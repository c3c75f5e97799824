#pragma once

#include "publish/PublishDestination.h"

#include <QString>

namespace morvane {

// Time limits of every connection and transfer, in seconds.
struct PublishLimits {
    int connectSeconds = 20;   // to connect and log in
    int stallSeconds = 30;     // a transfer or a server answer that makes no progress this long fails
    int transferSeconds = 600; // the longest one file may take
};

// Everything one publish needs; it runs on any thread, as it reads nothing else.
struct PublishRequest {
    QString siteFolder;
    PublishDestination destination;
    QString stateFolder;   // the records and known host keys; PublishManifest::defaultFolder() if empty
    QString password;      // FTP and SFTP password, or the passphrase of the identity; never stored
    QString identityFile;  // SFTP private key; without one SFTP logs in with the password
    QString acceptHostKey; // "SHA256:..." the user accepts for a server not seen before
    bool allowInsecureFtp = false; // plain FTP when the server offers no TLS
    QString caFile;                // certificates to trust for FTP over TLS besides the system's
    PublishLimits limits;
    bool dryRun = false;
};

} // namespace morvane
