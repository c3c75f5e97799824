#include "video/TranscriptText.h"

#include "platform/StringOps.h"
#include "video/VideoTexts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace morvane {

QString extractAllBetween(const QString& text, const QString& startMarker, const QString& endMarker,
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

QString cleanTranscript(const QString& lines)
{
    QString text = replaceAll(lines, u"&quot;"_s, u"'"_s, Qt::CaseSensitive);
    text = replaceAll(text, u".<"_s, u". <"_s, Qt::CaseSensitive);
    text = replaceAll(text, kPieceMarker, u" "_s, Qt::CaseSensitive);
    text = replaceAll(text, u". "_s, u". \r\n\r\n"_s, Qt::CaseSensitive);
    return replaceAll(text, u"&#39;"_s, u"'"_s, Qt::CaseSensitive);
}

QString transcriptView(const QString& lines)
{
    const QString text = cleanTranscript(lines);
    return text.isEmpty() ? QString(videotexts::kNotFound) : text;
}

} // namespace morvane
