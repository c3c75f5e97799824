#include "app/cli/CliSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace morvane::cli {

void printOut(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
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

std::optional<std::uint64_t> parseSeed(const QString& text)
{
    bool ok = false;
    const std::uint64_t seed = text.toULongLong(&ok);
    return ok ? std::optional(seed) : std::nullopt;
}

QString applicationFolder(const QString& given)
{
    return QDir(given.isEmpty() ? QCoreApplication::applicationDirPath() : given).absolutePath();
}

} // namespace morvane::cli
