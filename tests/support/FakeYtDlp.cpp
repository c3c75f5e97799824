/*
 * Writes a small shell script named yt-dlp into a folder and makes it executable. Tests then steer
 * each run through files placed beside it: a version file and per-ID JSON files. They also read
 * back the args and runs files that the script leaves behind.
 */
#include "support/FakeYtDlp.h"

#include <QDir>
#include <QFile>

namespace morvane::test {
namespace {

// The loop leaves the final argument in last, and ${last##*=} drops everything up to its final
// '='. So a final argument ending in v=fail yields the ID fail, which picks the fail branch of the
// case.
const QByteArray kFakeYtDlp = "#!/bin/sh\n"
                              "dir=$(dirname \"$0\")\n"
                              "if [ \"$1\" = \"--version\" ]; then cat \"$dir/version\"; exit 0; fi\n"
                              "printf '%s\\n' \"$@\" > \"$dir/args\"\n"
                              "echo run >> \"$dir/runs\"\n"
                              "for last in \"$@\"; do :; done\n"
                              "id=${last##*=}\n"
                              "case \"$id\" in\n"
                              "hang) exec sleep 30 ;;\n"
                              "fail) echo \"[youtube] fail: Downloading webpage\" >&2\n"
                              "      echo \"ERROR: [youtube] fail: Video unavailable\" >&2\n"
                              "      echo \"\" >&2\n"
                              "      exit 1 ;;\n"
                              "garbage) echo \"Traceback (most recent call last): {\" ;;\n"
                              "array) echo \"[1, 2, 3]\" ;;\n"
                              "big) head -c 5000 /dev/zero | tr '\\0' 'x' ;;\n"
                              "*) cat \"$dir/$id.json\" ;;\n"
                              "esac\n";

} // namespace

QString writeFakeYtDlp(const QString& folder)
{
    const QString program = QDir(folder).filePath(QStringLiteral("yt-dlp"));
    QFile file(program);
    // A short write counts as failure just like a failed open, so the caller gets an empty path
    // rather than the path of a partly written script.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(kFakeYtDlp) != kFakeYtDlp.size())
        return {};
    file.close();
    // The permissions are set only after close, giving the owner read, write and execute and
    // nobody else anything.
    if (!QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    return program;
}

} // namespace morvane::test
