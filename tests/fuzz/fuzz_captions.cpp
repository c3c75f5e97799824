// Fuzzes the caption formats (format detection, WebVTT, SRT, track XML, the JSON event format) and the
// roll-up filter with outside caption data.
#include "platform/TextFile.h"
#include "video/CaptionFileFormat.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace morvane;

namespace {

// The message goes to stderr and the process aborts, so the fuzzer keeps the input as a crashing
// case.
void fail(const char* what)
{
    std::fputs(what, stderr);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = decodeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Each cue comes back as its list of display lines, parsed in whatever format detection
    // picked.
    const QList<QStringList> cues = captionCues(text, detectCaptionFormat(text));
    const QList<QStringList> once = withoutRollUp(cues);
    qsizetype lines = 0;
    for (const QStringList& cue : cues) {
        lines += cue.size();
        for (const QString& line : cue) {
            // Every line must be non-empty, trimmed and free of line breaks.
            if (line.isEmpty() || line != line.trimmed() || line.contains(u'\n') || line.contains(u'\r'))
                fail("a caption line that is empty, untrimmed or holds a line break\n");
        }
    }
    qsizetype kept = 0;
    for (const QStringList& cue : once)
        kept += cue.size();
    // The roll-up filter may only drop lines or cues. Given 3 cues holding 5 lines, it may return
    // at most 3 cues and 5 lines.
    if (kept > lines || once.size() > cues.size())
        fail("the roll-up filter gave more than it was given\n");
    return 0;
}
