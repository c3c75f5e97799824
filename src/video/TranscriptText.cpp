#include "video/TranscriptText.h"

#include "platform/StringOps.h"
#include "video/VideoTexts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// How often the entities of a caption are resolved: the endpoint escapes caption text twice, and a
// caption may carry HTML-escaped text on top of that.
constexpr int kEntityPasses = 3;

// The character a numeric reference ("#39", "#x27") stands for; 0 for anything else.
char32_t numericReference(QStringView body)
{
    if (body.size() < 2 || body.front() != u'#' || body.size() > 10)
        return 0;
    bool ok = false;
    const uint value = (body.at(1) == u'x' || body.at(1) == u'X') ? body.sliced(2).toUInt(&ok, 16)
                                                                  : body.sliced(1).toUInt(&ok, 10);
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return char32_t(value);
}

// One pass over the text: "&lt;", "&gt;", "&amp;", "&quot;" (as an apostrophe, as articles have it),
// "&apos;" and numeric references resolved; anything else that starts with "&" stays.
QString resolveEntitiesOnce(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const QStringView view(text);
    qsizetype at = 0;
    while (at < view.size()) {
        const qsizetype amp = view.indexOf(u'&', at);
        if (amp < 0) {
            out += view.sliced(at);
            break;
        }
        out += view.sliced(at, amp - at);
        // An entity name is short: the search for its ";" looks a few characters ahead only.
        const qsizetype semicolon =
            view.sliced(amp, std::min<qsizetype>(12, view.size() - amp)).indexOf(u';');
        if (semicolon < 0) {
            out += u'&';
            at = amp + 1;
            continue;
        }
        const QStringView body = view.sliced(amp + 1, semicolon - 1);
        if (body == u"lt")
            out += u'<';
        else if (body == u"gt")
            out += u'>';
        else if (body == u"amp")
            out += u'&';
        else if (body == u"quot" || body == u"apos")
            out += u'\'';
        else if (const char32_t code = numericReference(body))
            out += QString::fromUcs4(&code, 1) == u"\""_s ? u"'"_s : QString::fromUcs4(&code, 1);
        else {
            out += u'&';
            at = amp + 1;
            continue;
        }
        at = amp + semicolon + 1;
    }
    return out;
}

bool startsTag(QChar c)
{
    return c.isLetter() || c == u'/' || c == u'!' || c == u'?';
}

} // namespace

QString extractAllBetween(const QString& text, const QString& startMarker, const QString& endMarker,
                          int start)
{
    QString result;
    if (startMarker.isEmpty() || endMarker.isEmpty())
        return result;
    const QStringView view(text);
    qsizetype from = std::max(start, 1) - 1;
    // Every character is looked at a bounded number of times: a piece ends at the first end marker
    // behind its start marker, and the next search starts behind that end marker.
    for (;;) {
        const qsizetype found = view.indexOf(startMarker, from);
        if (found < 0)
            return result;
        const qsizetype pieceStart = found + startMarker.size();
        const qsizetype end = view.indexOf(endMarker, pieceStart);
        if (end < 0)
            return result;
        if (end > pieceStart) {
            result += kPieceMarker;
            result += view.sliced(pieceStart, end - pieceStart);
        }
        from = end + endMarker.size();
    }
}

QString resolveCaptionEntities(const QString& text)
{
    QString resolved = text;
    for (int pass = 0; pass < kEntityPasses; ++pass) {
        QString next = resolveEntitiesOnce(resolved);
        if (next == resolved)
            break;
        resolved = std::move(next);
    }
    return resolved;
}

QString removeTags(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const QStringView view(text);
    qsizetype at = 0;
    while (at < view.size()) {
        const qsizetype open = view.indexOf(u'<', at);
        if (open < 0) {
            out += view.sliced(at);
            break;
        }
        out += view.sliced(at, open - at);
        if (open + 1 < view.size() && startsTag(view.at(open + 1))) {
            // A tag runs to its ">"; a "<" before that starts the next candidate instead.
            qsizetype close = open + 1;
            while (close < view.size() && view.at(close) != u'>' && view.at(close) != u'<')
                ++close;
            if (close < view.size() && view.at(close) == u'>') {
                at = close + 1;
                continue;
            }
            out += view.sliced(open, close - open);
            at = close;
            continue;
        }
        out += u'<';
        at = open + 1;
    }
    return out;
}

QString cleanTranscript(const QString& lines, bool resolved)
{
    QString text = resolved ? lines : resolveCaptionEntities(lines);
    text = replaceAll(text, u".<"_s, u". <"_s, Qt::CaseSensitive);
    text = removeTags(text);
    text = replaceAll(text, kPieceMarker, u" "_s, Qt::CaseSensitive);
    text = replaceAll(text, u". "_s, u". \r\n\r\n"_s, Qt::CaseSensitive);
    // The lines are joined by spaces; the article starts with its first word.
    qsizetype lead = 0;
    while (lead < text.size() && text.at(lead).isSpace())
        ++lead;
    return text.sliced(lead);
}

QString transcriptView(const TrackText& track)
{
    const QString text = cleanTranscript(track.lines, track.resolved);
    return text.isEmpty() ? QString(videotexts::kNotFound) : text;
}

bool hasTranscriptText(const TrackText& track)
{
    return !cleanTranscript(track.lines, track.resolved).trimmed().isEmpty();
}

} // namespace morvane
