// Fuzzes the text decoder (BOMs, UTF-8, UTF-16, Windows-1252) and the line splitting of article and
// rule files.
#include "platform/TextFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = decodeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList lines = splitLines(text);
    for (const QString& line : lines) {
        if (line.contains(u'\r') || line.contains(u'\n')) {
            std::fputs("a line end left inside a line\n", stderr);
            std::abort();
        }
    }
    return 0;
}
