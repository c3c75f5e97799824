/*
 * Runs the publish command. It checks the options, builds a PublishRequest, and has a PublishJob
 * prepare and print its plan before any password is asked for or anything is sent. The password
 * comes from MORVANE_PUBLISH_PASSWORD or a line of standard input, read with echo off on a
 * terminal. Option problems end with exit code 1 and an unparsable destination with 2. After a
 * run, Published gives 0 and Refused gives 2; Failed and Cancelled give 1 after listing on
 * standard error which files arrived and which did not.
 */
#include "app/cli/PublishCommand.h"

#include "app/cli/CliSupport.h"
#include "publish/PublishDestination.h"
#include "publish/PublishJob.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace morvane::cli {
namespace {

const QString kPasswordVariable = u"MORVANE_PUBLISH_PASSWORD"_s;
// Certificates to trust for FTP over TLS besides the system's: a server with its own certificate.
const QString kCaFileVariable = u"MORVANE_PUBLISH_CA_FILE"_s;
constexpr int kMaxPasswordBytes = 4096;

// One line of standard input, without its line end. On a terminal the typed characters are not
// shown; the prompt goes to standard error.
std::optional<QString> readPassword(const QString& prompt)
{
    // isatty returns 1 only for a terminal; with a pipe or a file the prompt and the echo change
    // are skipped and the line is simply read.
    const bool terminal = isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (terminal) {
        std::fputs(qPrintable(prompt), stderr);
        std::fflush(stderr);
        // Echo is turned off only when the current settings could be read, so that they can be put
        // back after reading.
        if (tcgetattr(STDIN_FILENO, &saved) == 0) {
            termios quiet = saved;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            // TCSAFLUSH applies the change once pending output is written and discards input typed
            // but not yet read.
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
    }
    // fgets reads at most size - 1 bytes, so 4098 bytes hold a 4096-byte password, its line end
    // and the terminating zero; a longer line is cut at 4097 bytes.
    QByteArray line(kMaxPasswordBytes + 2, '\0');
    const bool read = std::fgets(line.data(), int(line.size()), stdin) != nullptr;
    if (terminal) {
        // Puts back the saved terminal settings and ends the prompt's line on standard error,
        // since the user's Enter was not echoed.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputs("\n", stderr);
    }
    if (!read)
        return std::nullopt;
    // Shortens the buffer to the bytes fgets wrote, up to its terminating zero.
    line.truncate(qsizetype(qstrlen(line.constData())));
    // Removes "\n" and "\r" repeatedly, so a line ending in "\r\n" loses both characters.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const QString password = QString::fromUtf8(line);
    // Overwrites the raw bytes once they are converted, so the typed password does not stay in
    // this buffer.
    line.fill('\0');
    return password;
}

QString reportLine(const QString& path, const QString& reason)
{
    return u"  "_s + path + u": "_s + reason;
}

} // namespace

int runPublish(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Publishes a built site to a server or a folder: new and changed files are sent, files an "
        u"earlier publish sent that the site no longer has are deleted, nothing else is touched.\n"
        u"The password comes from the environment variable MORVANE_PUBLISH_PASSWORD or standard input."_s);
    // In this mode "-site DIR" is read like "--site DIR".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption site{u"site"_s, u"The built site's folder (required)."_s, u"DIR"_s};
    const QCommandLineOption to{
        u"to"_s,
        u"Destination (required): sftp://user@host[:port]/path, ftp://user@host[:port]/path or file:///path."_s,
        u"URL"_s};
    const QCommandLineOption dryRun{u"dry-run"_s, u"Print the plan; connect to nothing and send nothing."_s};
    const QCommandLineOption identity{
        u"identity"_s, u"SFTP private key to log in with (instead of a password)."_s, u"KEYFILE"_s};
    const QCommandLineOption acceptHostKey{
        u"accept-host-key"_s,
        u"Accept this SFTP host key fingerprint (SHA256:...) for a server not seen before."_s, u"FP"_s};
    const QCommandLineOption insecureFtp{u"insecure-ftp"_s,
                                         u"Allow unencrypted FTP when the server offers no TLS."_s};
    parser.addOptions({site, to, dryRun, identity, acceptHostKey, insecureFtp});
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        printOut(parser.helpText());
        return kExitOk;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(u"Unexpected argument \""_s + parser.positionalArguments().first() + u"\"."_s);
    if (!parser.isSet(site))
        return usageError(u"--site DIR is required."_s);
    if (!parser.isSet(to))
        return usageError(u"--to URL is required."_s);

    QString error;
    // A destination that cannot be parsed is refused with exit 2 before anything is read or
    // connected to.
    const std::optional<PublishDestination> destination = PublishDestination::parse(parser.value(to), &error);
    if (!destination) {
        printErr(error);
        return kExitRefused;
    }
    PublishRequest request;
    // A relative folder is resolved against the current directory.
    request.siteFolder = QFileInfo(parser.value(site)).absoluteFilePath();
    request.destination = *destination;
    request.identityFile = parser.value(identity);
    request.acceptHostKey = parser.value(acceptHostKey);
    request.allowInsecureFtp = parser.isSet(insecureFtp);
    // Empty when the variable is not set.
    request.caFile = qEnvironmentVariable(qPrintable(kCaFileVariable));
    request.dryRun = parser.isSet(dryRun);
    // Only a key file that was given is checked; an empty value means a password login.
    if (!request.identityFile.isEmpty() && !QFileInfo(request.identityFile).isFile())
        return usageError(u"The key file \""_s + request.identityFile + u"\" does not exist."_s);

    PublishJob job(request);
    // Preparing comes first so that its plan can be shown; a failure here ends with exit 1 before
    // any password is asked for.
    if (!job.prepare(&error)) {
        printErr(error);
        return kExitFailure;
    }
    // The plan reaches standard output before any prompt or sending; when it cannot be written,
    // nothing is published.
    if (printResult(job.plan().lines()) != kExitOk)
        return kExitFailure;

    // The password is asked for only when something is to be sent with it.
    const bool server = destination->scheme != PublishDestination::Scheme::File;
    if (server && !request.dryRun && job.plan().changeCount() > 0) {
        QString password = qEnvironmentVariable(qPrintable(kPasswordVariable));
        // FTP always logs in with a password; SFTP needs one only without --identity.
        const bool needsPassword =
            destination->scheme == PublishDestination::Scheme::Ftp || request.identityFile.isEmpty();
        // The environment variable wins; the prompt appears only when it is empty.
        if (password.isEmpty() && needsPassword) {
            const std::optional<QString> typed = readPassword(u"Password for "_s + destination->user + u'@' +
                                                              destination->displayName() + u": "_s);
            if (!typed) {
                printErr(u"No password: set "_s + kPasswordVariable + u" or write it on standard input."_s);
                return kExitFailure;
            }
            password = *typed;
        }
        // Set even when empty, as it is for SFTP with a key file.
        job.setPassword(password);
        // Overwrites this copy once the job holds the password.
        password.fill(u'\0');
    }
    const PublishReport report = job.run();
    // A refused outcome prints only its message; failed or cancelled ones also list which paths
    // arrived and which did not, each with its reason.
    if (report.outcome != PublishReport::Outcome::Published) {
        printErr(report.message);
        if (report.outcome != PublishReport::Outcome::Refused) {
            printErr(u"Arrived ("_s + QString::number(report.arrived.size()) + u"):"_s);
            for (const QString& path : report.arrived)
                printErr(u"  "_s + path);
            printErr(u"Did not arrive ("_s + QString::number(report.failed.size()) + u"):"_s);
            for (const PublishReport::Failure& failure : report.failed)
                printErr(reportLine(failure.path, failure.reason));
        }
    }
    // The summary goes to standard output whatever the outcome.
    if (!printOut(report.summary, &error)) {
        printErr(u"Standard output cannot be written: "_s + error);
        return kExitFailure;
    }
    // Published gives 0 and Refused 2; Failed and Cancelled fall through to 1.
    switch (report.outcome) {
    case PublishReport::Outcome::Published:
        return kExitOk;
    case PublishReport::Outcome::Refused:
        return kExitRefused;
    case PublishReport::Outcome::Failed:
    case PublishReport::Outcome::Cancelled:
        break;
    }
    return kExitFailure;
}

} // namespace morvane::cli
