/*
 * Fixed English strings for the publish dialog: its labels, button captions, the accessible names
 * of the progress bar and the log, and the status and error messages, some of which carry numbered
 * placeholders to be filled in with QString::arg.
 */
#pragma once

#include <QString>

// The texts of the publish dialog.
namespace morvane::publishdialogtexts {
inline const QString kTitle = QStringLiteral("Publish Site");
inline const QString kPublishSite = QStringLiteral("Publish Site"); // the button of Step 3
inline const QString kDestination = QStringLiteral("Destination:");
// Shows the three forms of address the destination field takes: SFTP, FTP and a local folder.
inline const QString kDestinationHint =
    QStringLiteral("sftp://user@host/folder, ftp://user@host/folder or file:///folder");
inline const QString kIdentity = QStringLiteral("Identity key file:");
inline const QString kBrowse = QStringLiteral("Browse...");
inline const QString kChooseIdentity = QStringLiteral("Choose the Private Key");
inline const QString kKeyFilter = QStringLiteral("All files (*)");
inline const QString kPassword = QStringLiteral("Password:");
inline const QString kRemember = QStringLiteral("Remember password in the system keychain");
inline const QString kAllowPlainFtp = QStringLiteral("Allow unencrypted FTP");
inline const QString kDryRun = QStringLiteral("Dry run");
inline const QString kPublish = QStringLiteral("Publish");
inline const QString kCancel = QStringLiteral("Cancel");
inline const QString kClose = QStringLiteral("Close");
inline const QString kAccept = QStringLiteral("Accept");
inline const QString kProgressName = QStringLiteral("Publish progress");
// QProgressBar puts its current value for %v and its maximum for %m, so a bar at 3 with maximum 12
// reads "3 of 12".
inline const QString kProgressFormat = QStringLiteral("%v of %m");
inline const QString kLogName = QStringLiteral("Publish plan and result");

inline const QString kNoSite = QStringLiteral("The site has not been built yet: build it in Step 3 first.");
inline const QString kNeedPassword =
    QStringLiteral("Please enter the password (or, for SFTP, choose an identity key file).");
inline const QString kPlanning = QStringLiteral("Comparing the site with the last publish...");
// A single %1 placeholder, filled in with arg().
inline const QString kSending = QStringLiteral("Sending %1");
inline const QString kCancelling = QStringLiteral("Cancelling after the current file...");
// Two placeholders: %1 for the server and %2 for its key, which the line breaks set on a line of
// its own.
inline const QString kUnknownHostKey = QStringLiteral(
    "The server %1 presents a host key Morvane has not seen before:\n%2\nIf that is your server's key "
    "(ask its host, or run ssh-keygen -lf on its key), accept it once.");
// %1 takes the reason the keychain gave.
inline const QString kPasswordNotKept = QStringLiteral("The password could not be kept in the keychain: %1");
} // namespace morvane::publishdialogtexts
