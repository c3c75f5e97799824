/*
 * Holds every message the publishing shows, as inline QString constants shared by all translation
 * units. Callers fill the %1, %2 markers with QString::arg, so a text's markers tell what its
 * caller must pass. The reasons at the end fill the %2 of other messages, as PublishManifest::load
 * does with kManifestCorrupt.
 */
#pragma once

#include <QString>

// Every text the publishing shows the user, in one place.
namespace morvane::publishtexts {

// The destination's address.
inline const QString kAddressEmpty = QStringLiteral("The publishing address is empty.");
// No marker: the address holding the control character is never echoed back.
inline const QString kAddressControl =
    QStringLiteral("The publishing address holds a control character, which no address may hold.");
inline const QString kAddressInvalid = QStringLiteral("\"%1\" is not a valid publishing address.");
inline const QString kAddressScheme =
    QStringLiteral("\"%1\" is not a publishing address Morvane knows: use sftp://user@host/folder, "
                   "ftp://user@host/folder or file:///folder.");
// No marker, so the address with the password in it is not repeated in the message.
inline const QString kAddressPassword = QStringLiteral(
    "The publishing address holds a password. Leave it out: Morvane asks for it, or reads it from the "
    "MORVANE_PUBLISH_PASSWORD environment variable or standard input.");
inline const QString kAddressNoHost = QStringLiteral("The publishing address \"%1\" names no server.");
// %1 is the address and %2 the scheme written before "://", such as sftp.
inline const QString kAddressNoUser =
    QStringLiteral("The publishing address \"%1\" names no user: write it as %2://user@host/folder.");
inline const QString kAddressNoFolder = QStringLiteral(
    "The publishing address \"%1\" names no folder on the server, such as sftp://user@host/var/www/site.");
// %1 is the folder address that wrongly names a server.
inline const QString kAddressFileHost =
    QStringLiteral("The folder address \"%1\" names a server; a folder address is written file:///folder.");
inline const QString kAddressExtra =
    QStringLiteral("The publishing address \"%1\" has a query or a fragment, which it may not have.");
inline const QString kAddressParent =
    QStringLiteral("The publishing address \"%1\" holds a \"..\" folder, which it may not hold.");
// %1 is the whole address, not the port alone.
inline const QString kAddressPort = QStringLiteral("The port of the publishing address \"%1\" is not valid.");

// The site and the record of the last publish.
inline const QString kSiteMissing = QStringLiteral("The site folder \"%1\" does not exist.");
inline const QString kSiteUnreadable = QStringLiteral("The site file \"%1\" cannot be read: %2");
// The characters named here are those isPublishableName in PublishPlan.cpp rejects, DEL counting
// among the control characters.
inline const QString kSiteBadName = QStringLiteral(
    "The site file \"%1\" cannot be published: its name holds a control character, a backslash or a "
    "double quote.");
// %1 is the record's path and %2 the error string of the QFile that failed to open it.
inline const QString kManifestUnreadable =
    QStringLiteral("The record of the last publish \"%1\" cannot be read: %2");
inline const QString kManifestUnwritable =
    QStringLiteral("The record of the publish \"%1\" cannot be saved: %2");
// %2 is one of the kReason texts below or the JSON parser's own error string.
inline const QString kManifestCorrupt =
    QStringLiteral("The record of the last publish \"%1\" is damaged: %2");
inline const QString kKnownHostsUnreadable = QStringLiteral("The known host keys \"%1\" cannot be read: %2");
inline const QString kKnownHostsUnwritable = QStringLiteral("The known host keys \"%1\" cannot be saved: %2");

// The connection.
inline const QString kHostKeyUnknown = QStringLiteral(
    "The server %1 presents a host key Morvane has not seen before, with the fingerprint %2. If that is "
    "your server's key (ask its host, or run ssh-keygen -lf on its key), accept it once: publish again "
    "with --accept-host-key %2");
// Four markers in order: the server, the key it presents, the key accepted before and the file of
// known host keys.
inline const QString kHostKeyChanged = QStringLiteral(
    "The host key of the server %1 has changed: it presents %2, but %3 was accepted before. Publishing is "
    "refused, as someone may stand between you and the server. If the server's key was changed on "
    "purpose, remove its entry from \"%4\" and accept the new key.");
// Three markers: the server, the key it presents and the key the user accepted.
inline const QString kHostKeyNotAccepted = QStringLiteral(
    "The server %1 presents the host key %2, not the key %3 you accepted. Publishing is refused.");
inline const QString kPlainFtpRefused = QStringLiteral(
    "The FTP server %1 does not offer encryption (explicit TLS), and your password and files would travel "
    "unprotected. Publishing is refused; allow unencrypted FTP (--insecure-ftp) only for a server you "
    "trust on a network you trust.");
inline const QString kLoginDenied =
    QStringLiteral("The server %1 refused the login of \"%2\": the password or the key is wrong.");
inline const QString kConnectionFailed = QStringLiteral("The connection to %1 failed: %2");
inline const QString kUploadFailed = QStringLiteral("\"%1\" could not be sent: %2");
inline const QString kDeleteFailed = QStringLiteral("\"%1\" could not be deleted: %2");
inline const QString kFolderUnwritable =
    QStringLiteral("The destination folder \"%1\" cannot be created: %2");
inline const QString kCancelled = QStringLiteral("Publishing was cancelled.");
// No markers, lower case like the reasons below, so it reads as the reason after a path.
inline const QString kNotSent = QStringLiteral("not sent: the publish stopped before it");

// The summary.
inline const QString kSummaryPublished =
    QStringLiteral("Published to %1: %2 uploaded, %3 replaced, %4 deleted, %5 unchanged.");
// %2 is the number of files, all of them kept.
inline const QString kSummaryNothing =
    QStringLiteral("Nothing to publish to %1: the %2 files are unchanged.");
inline const QString kSummaryDryRun = QStringLiteral(
    "Dry run for %1: %2 to upload, %3 to replace, %4 to delete, %5 unchanged; nothing was sent.");
// %2 arrived out of %3 changes and %4 did not; 7 of 10 arrived gives 3 that did not.
inline const QString kSummaryFailed = QStringLiteral(
    "Publishing to %1 failed: %2 of %3 changes arrived, %4 did not. Publish again to finish the job.");
inline const QString kSummaryRefused = QStringLiteral("Publishing to %1 was refused: nothing was sent.");
// %2 changes arrived out of %3.
inline const QString kSummaryCancelled = QStringLiteral(
    "Publishing to %1 was cancelled: %2 of %3 changes arrived. Publish again to finish the job.");

// Reasons, for the "%2" of the messages above.
inline const QString kReasonNoCurl = QStringLiteral("libcurl cannot start");
// Two byte counts, stored and expected: "the server stored 4096 of its 10240 bytes".
inline const QString kReasonCutOff = QStringLiteral("the server stored %1 of its %2 bytes");
inline const QString kReasonNotAFolder = QStringLiteral("it is not a folder that can be written");
inline const QString kReasonNoFolder = QStringLiteral("its folder cannot be created");
inline const QString kReasonTooLarge = QStringLiteral("it is too large");
// Given when the text parses as JSON but its top level is no object, such as a bare array.
inline const QString kReasonNoJson = QStringLiteral("it holds no JSON object");
// Matches the test in PublishManifest::load: an empty path, a hash that is not 64 lower-case hex
// digits, or a missing or negative size.
inline const QString kReasonBadEntry = QStringLiteral("an entry lacks its path, size or SHA-256");

} // namespace morvane::publishtexts
