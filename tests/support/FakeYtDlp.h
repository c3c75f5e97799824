#pragma once

#include <QString>

namespace morvane::test {

// Writes a stand-in for yt-dlp as `folder`/yt-dlp, executable, and returns its path. It writes its
// arguments to "args" (one a line) and counts its runs in "runs", then acts on the video ID at the
// end of the watch address: "hang" never ends, "fail" fails with error output, "garbage" and "array"
// print no JSON object, "big" prints much; any other ID prints the file "ID.json" beside the script.
// `--version` prints the file "version". Empty when it cannot be written.
QString writeFakeYtDlp(const QString& folder);

} // namespace morvane::test
