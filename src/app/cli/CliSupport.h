#pragma once

#include "platform/AppFolders.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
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

// The --seed option of every command that draws at random.
QCommandLineOption seedOption(const QString& description = QStringLiteral("Seed of the random choices."));
// The seed given with `option`, none when it is not given; false, with the usage error printed, when
// it is no whole number from 0 to 2^64 - 1.
bool readSeed(const QCommandLineParser& parser, const QCommandLineOption& option,
              std::optional<std::uint64_t>& seed);

// The folders of this program: one folder for everything with --app-folder; otherwise the program
// data found from the executable's place and the user's data folder (QStandardPaths'
// AppDataLocation). --output chooses where sites go.
AppFolders appFolders(const FolderOptions& options = {});

} // namespace morvane::cli
