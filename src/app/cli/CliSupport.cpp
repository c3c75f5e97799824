/*
 * Output, error and option helpers shared by the command functions. printOut and printResult
 * report failed writes to standard output, printErr and usageError write to standard error, and
 * readSeed turns --seed into an optional number. appFolders resolves the program's folders from
 * the executable's folder and the user's data folder.
 */
#include "app/cli/CliSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace morvane::cli {

bool printOut(const QString& line, QString* error)
{
    // Cleared first so that strerror below reports a failure of this write and flush rather than
    // an errno left by an earlier call.
    errno = 0;
    const QByteArray bytes = (line + u'\n').toLocal8Bit();
    const bool written =
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size()) &&
        std::fflush(stdout) == 0;
    if (!written && error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return written;
}

int printResult(const QStringList& lines)
{
    QString error;
    for (const QString& line : lines) {
        // Stops at the first line that cannot be written; later lines are not attempted.
        if (!printOut(line, &error)) {
            printErr(u"Standard output cannot be written: "_s + error);
            return kExitFailure;
        }
    }
    return kExitOk;
}

void printErr(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stderr);
}

int usageError(const QString& message)
{
    printErr(message);
    return kExitFailure;
}

QCommandLineOption seedOption(const QString& description)
{
    return {u"seed"_s, description, u"N"_s};
}

bool readSeed(const QCommandLineParser& parser, const QCommandLineOption& option,
              std::optional<std::uint64_t>& seed)
{
    // Reset first so a value left by the caller never survives when --seed is absent or invalid.
    seed.reset();
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    // ok becomes false for text that is no whole number in the 64-bit unsigned range, such as
    // "abc" or a number above 2^64 - 1.
    const std::uint64_t value = parser.value(option).toULongLong(&ok);
    if (!ok) {
        usageError(u"--seed needs a whole number from 0 to 18446744073709551615."_s);
        return false;
    }
    seed = value;
    return true;
}

AppFolders appFolders(const FolderOptions& options)
{
    return resolveAppFolders(QCoreApplication::applicationDirPath(),
                             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), options);
}

} // namespace morvane::cli
