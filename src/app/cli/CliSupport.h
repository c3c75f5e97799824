#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace morvane::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitRefused = 2;

void printOut(const QString& line);
void printErr(const QString& line);

// A usage or input error: the message on stderr, exit code 1.
int usageError(const QString& message);

std::optional<std::uint64_t> parseSeed(const QString& text);

// The application folder: the given one, or the folder of the executable.
QString applicationFolder(const QString& given);

} // namespace morvane::cli
