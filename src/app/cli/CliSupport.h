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

// Writes a line to standard output; false, with the system's reason in `error` when given, when it
// cannot be written (a full disk, a closed pipe).
bool printOut(const QString& line, QString* error = nullptr);

// Writes a command's result to standard output, a line each: kExitOk, or kExitFailure with the reason
// on standard error when standard output cannot be written.
int printResult(const QStringList& lines);
void printErr(const QString& line);

// A usage or input error: the message on stderr, exit code 1.
int usageError(const QString& message);

std::optional<std::uint64_t> parseSeed(const QString& text);

// The application folder: the given one, or the folder of the executable.
QString applicationFolder(const QString& given);

} // namespace morvane::cli
