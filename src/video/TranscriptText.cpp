#include "video/TranscriptText.h"

#include "platform/StringOps.h"
#include "video/VideoTexts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace morvane {

QString ExtractAllBetween(const QString& text, const QString& startMarker, const QString& endMarker,
                          int start)
{
    QString result;
    if (startMarker.isEmpty() || endMarker.isEmpty())
        return result;
    qsizetype from = std::max(start, 1) - 1;
    for (;;) {
        const qsizetype found = text.indexOf(startMarker, from);
        if (found < 0)
            return result;
        from = found + startMarker.size();
        const qsizetype end = text.indexOf(endMarker, from);
        if (end > from) {
            result += kPieceMarker;
            result += QStringView(text).sliced(from, end - from);
        }
    }
}

QString CleanTranscript(const QString& lines)
{
    QString text = Replace(lines, u"&quot;"_s, u"'"_s, kCompareExact);
    text = Replace(text, u".<"_s, u". <"_s, kCompareExact);
    text = Replace(text, kPieceMarker, u" "_s, kCompareExact);
    text = Replace(text, u". "_s, u". \r\n\r\n"_s, kCompareExact);
    return Replace(text, u"&#39;"_s, u"'"_s, kCompareExact);
}

QString TranscriptView(const QString& lines)
{
    const QString text = CleanTranscript(lines);
    return text.isEmpty() ? QString(videotexts::kNotFound) : text;
}

} // namespace morvane
