#include "video/CaptionFileFormat.h"

#include "platform/TextFile.h"
#include "video/TranscriptText.h"
#include "video/VideoTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// The longest character reference looked for ("&thetasym;" and "&#x10FFFF;" are shorter).
constexpr qsizetype kLongestReference = 12;

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The first non-space position of `text` at or after `from`, behind a byte order mark.
qsizetype contentStart(const QString& text)
{
    qsizetype at = 0;
    if (text.startsWith(QChar(0xFEFF)))
        ++at;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return at;
}

bool isTimingLine(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    return !trimmed.isEmpty() && isAsciiDigit(trimmed.front()) && trimmed.contains(u"-->");
}

// True when a WebVTT block's first line is `keyword` alone or followed by white space.
bool startsBlock(QStringView line, QStringView keyword)
{
    return line.startsWith(keyword) && (line.size() == keyword.size() || line.at(keyword.size()).isSpace());
}

bool isCueNumber(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    return !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), isAsciiDigit);
}

// Where the next `close` stands at or after `from` in `line`, remembered between calls so that a
// line is searched once however many openings it holds: -1 when there is none.
class CloseFinder final {
public:
    CloseFinder(QStringView line, QChar close) : m_line(line), m_close(close) {}

    qsizetype from(qsizetype at)
    {
        if (m_found == -1 || m_found >= at)
            return m_found;
        if (m_searchedTo >= m_line.size())
            return -1;
        m_found = m_line.indexOf(m_close, at);
        m_searchedTo = m_found < 0 ? m_line.size() : m_found;
        return m_found;
    }

private:
    QStringView m_line;
    QChar m_close;
    qsizetype m_found = -2; // -2: not searched yet
    qsizetype m_searchedTo = -1;
};

enum class TagRule {
    Every,    // WebVTT: every "<" opens a tag, up to ">" or the end of the line
    Markupish // SRT and XML text: "<" opens a tag only before a letter, "/" or digit and with a ">"
              // behind it; "{\" opens an override block up to "}"
};

QString withoutTags(QStringView line, TagRule rule)
{
    QString out;
    out.reserve(line.size());
    CloseFinder angle(line, u'>');
    CloseFinder brace(line, u'}');
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'<') {
            if (rule == TagRule::Every) {
                const qsizetype end = angle.from(i + 1);
                if (end < 0)
                    break;
                i = end;
                continue;
            }
            const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
            if (isAsciiLetter(next) || isAsciiDigit(next) || next == u'/') {
                const qsizetype end = angle.from(i + 1);
                if (end >= 0) {
                    i = end;
                    continue;
                }
            }
        } else if (c == u'{' && rule == TagRule::Markupish && i + 1 < line.size() &&
                   line.at(i + 1) == u'\\') {
            const qsizetype end = brace.from(i + 2);
            if (end >= 0) {
                i = end;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The character a reference's name (without "&" and ";") stands for; false when it is none known.
bool referencedText(QStringView name, QString& out)
{
    static const QHash<QString, QString> named = {
        {u"amp"_s, u"&"_s},    {u"lt"_s, u"<"_s},    {u"gt"_s, u">"_s},     {u"quot"_s, u"\""_s},
        {u"apos"_s, u"'"_s},   {u"nbsp"_s, u" "_s},  {u"lrm"_s, QString()}, {u"rlm"_s, QString()},
        {u"hellip"_s, u"…"_s}, {u"mdash"_s, u"—"_s}, {u"ndash"_s, u"–"_s},
    };
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X')
                              ? name.sliced(2).toUInt(&ok, 16)
                              : name.sliced(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        const char32_t character = code;
        out += QString::fromUcs4(&character, 1);
        return true;
    }
    const auto found = named.constFind(name.toString());
    if (found == named.constEnd())
        return false;
    out += *found;
    return true;
}

// Character references resolved once: what a reference gives is never read again.
QString withReferencesResolved(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'&') {
            const qsizetype limit = std::min(text.size(), i + 1 + kLongestReference);
            qsizetype end = i + 1;
            while (end < limit && (text.at(end).isLetterOrNumber() || text.at(end) == u'#'))
                ++end;
            if (end < limit && text.at(end) == u';' && end > i + 1 &&
                referencedText(text.sliced(i + 1, end - i - 1), out)) {
                i = end;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void appendLines(QStringList& cue, const QString& text)
{
    for (const QString& line : splitLines(text)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            cue.append(trimmed);
    }
}

QString cueLineText(QStringView line, CaptionFormat format)
{
    return withReferencesResolved(
        withoutTags(line, format == CaptionFormat::WebVtt ? TagRule::Every : TagRule::Markupish));
}

// WebVTT and SRT: blocks apart by empty lines (SRT: lines of white space too). A block is a cue when
// its first or second line is a timing line; the lines behind that are its text. WebVTT's header,
// NOTE, STYLE and REGION blocks are no cues. An SRT cue that runs into the next one without an empty
// line between them ends at the next timing line, its number left out.
QList<QStringList> timedTextCues(const QString& text, CaptionFormat format)
{
    const bool vtt = format == CaptionFormat::WebVtt;
    const QStringList lines = splitLines(text);
    auto isSeparator = [vtt](const QString& line) { return vtt ? line.isEmpty() : line.trimmed().isEmpty(); };

    QList<QStringList> cues;
    qsizetype i = 0;
    if (vtt) {
        while (i < lines.size() && !isSeparator(lines.at(i)))
            ++i; // the header: "WEBVTT" and its metadata lines
    }
    while (i < lines.size()) {
        while (i < lines.size() && isSeparator(lines.at(i)))
            ++i;
        const qsizetype begin = i;
        while (i < lines.size() && !isSeparator(lines.at(i)))
            ++i;
        if (begin == i)
            break;
        const QStringView first = QStringView(lines.at(begin)).trimmed();
        if (vtt &&
            (startsBlock(first, u"NOTE") || startsBlock(first, u"STYLE") || startsBlock(first, u"REGION")))
            continue;
        qsizetype timing = begin;
        if (!isTimingLine(lines.at(timing)) && timing + 1 < i && isTimingLine(lines.at(timing + 1)))
            ++timing;
        if (!isTimingLine(lines.at(timing)))
            continue;
        QStringList cue;
        for (qsizetype at = timing + 1; at < i; ++at) {
            if (isTimingLine(lines.at(at))) {
                if (!cue.isEmpty() && isCueNumber(lines.at(at - 1)) && at - 1 > timing)
                    cue.removeLast();
                if (!cue.isEmpty())
                    cues.append(cue);
                cue.clear();
                continue;
            }
            appendLines(cue, cueLineText(lines.at(at), format));
        }
        if (!cue.isEmpty())
            cues.append(cue);
    }
    return cues;
}

// Track XML: the text of every "text" element (the endpoint's track format) or "p" element (the
// newer timed-text formats), children's text included, "br" as a line break. The XML is resolved
// once, as the endpoint's answers are read; tags that stand within the text are removed.
QList<QStringList> xmlCues(const QString& text)
{
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    QList<QStringList> cues;
    int depth = 0; // inside a cue element, its depth
    QString cueText;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth > 0) {
                ++depth;
                if (reader.name() == u"br")
                    cueText += u'\n';
            } else if (reader.name() == u"text" || reader.name() == u"p") {
                depth = 1;
                cueText.clear();
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth > 0 && --depth == 0) {
                QStringList cue;
                for (const QString& line : splitLines(cueText))
                    appendLines(cue, withoutTags(line, TagRule::Markupish));
                if (!cue.isEmpty())
                    cues.append(cue);
            }
            break;
        case QXmlStreamReader::Characters:
            if (depth > 0)
                cueText += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return {};
    return cues;
}

// The JSON event format: every event's "segs" pieces run together and cut at line breaks.
QList<QStringList> jsonCues(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    QList<QStringList> cues;
    for (const auto& event : document.object().value(u"events"_s).toArray()) {
        QString eventText;
        for (const auto& segment : event.toObject().value(u"segs"_s).toArray())
            eventText += segment.toObject().value(u"utf8"_s).toString();
        QStringList cue;
        appendLines(cue, eventText);
        if (!cue.isEmpty())
            cues.append(cue);
    }
    return cues;
}

} // namespace

CaptionFormat detectCaptionFormat(const QString& text)
{
    const qsizetype start = contentStart(text);
    const QStringView rest = QStringView(text).sliced(start);
    if (rest.startsWith(u"WEBVTT") && (rest.size() == 6 || rest.at(6).isSpace()))
        return CaptionFormat::WebVtt;
    if (rest.startsWith(u'<'))
        return CaptionFormat::TrackXml;
    if (rest.startsWith(u'{'))
        return CaptionFormat::Json;
    // SRT: a cue number on the first line and a timing line on the second, or a timing line first.
    const qsizetype firstEnd = rest.indexOf(u'\n');
    const QStringView first = firstEnd < 0 ? rest : rest.first(firstEnd);
    if (isTimingLine(first))
        return CaptionFormat::Srt;
    if (firstEnd >= 0 && isCueNumber(first)) {
        const QStringView afterFirst = rest.sliced(firstEnd + 1);
        const qsizetype secondEnd = afterFirst.indexOf(u'\n');
        if (isTimingLine(secondEnd < 0 ? afterFirst : afterFirst.first(secondEnd)))
            return CaptionFormat::Srt;
    }
    return CaptionFormat::Unknown;
}

QList<QStringList> captionCues(const QString& text, CaptionFormat format)
{
    switch (format) {
    case CaptionFormat::WebVtt:
    case CaptionFormat::Srt:
        return timedTextCues(text, format);
    case CaptionFormat::TrackXml:
        return xmlCues(text);
    case CaptionFormat::Json:
        return jsonCues(text);
    case CaptionFormat::Unknown:
        break;
    }
    return {};
}

QList<QStringList> withoutRollUp(const QList<QStringList>& cues)
{
    // Lines become numbers, so that finding the overlap of two cues compares numbers only; the
    // overlap is the longest prefix of the cue that ends the previous cue, found with the prefix
    // function of "cue, separator, previous cue" in time linear in both.
    QHash<QString, int> numbers;
    auto numbered = [&numbers](const QStringList& cue) {
        QList<int> out;
        out.reserve(cue.size());
        for (const QString& line : cue)
            out.append(*numbers.insert(line, numbers.value(line, int(numbers.size()))));
        return out;
    };
    QList<QStringList> out;
    QList<int> previous;
    for (const QStringList& cue : cues) {
        const QList<int> current = numbered(cue);
        QList<int> joined = current;
        joined.append(-1);
        joined.append(previous);
        QList<qsizetype> prefix(joined.size(), 0);
        for (qsizetype i = 1; i < joined.size(); ++i) {
            qsizetype k = prefix.at(i - 1);
            while (k > 0 && joined.at(i) != joined.at(k))
                k = prefix.at(k - 1);
            if (joined.at(i) == joined.at(k))
                ++k;
            prefix[i] = k;
        }
        const qsizetype overlap = previous.isEmpty() ? 0 : prefix.last();
        if (overlap < cue.size())
            out.append(cue.sliced(overlap));
        previous = current;
    }
    return out;
}

QString markedLines(const QList<QStringList>& cues)
{
    QString out;
    for (const QStringList& cue : cues) {
        for (const QString& line : cue) {
            out += kPieceMarker;
            out += line;
        }
    }
    return out;
}

TrackText captionTrack(const CaptionPage& page, bool rollUp)
{
    const CaptionFormat format = detectCaptionFormat(page.markup);
    const QList<QStringList> cues = captionCues(page.markup, format);
    // Track XML keeps the second escaping the platform puts on caption text, as the timed-text
    // answers do; the other readers give text, which must not be resolved a second time.
    return {page, markedLines(rollUp ? withoutRollUp(cues) : cues), format != CaptionFormat::TrackXml};
}

TrackText readCaptionFile(const QString& path)
{
    TrackText track;
    QString text;
    QString error;
    if (!loadText(path, text, &error)) {
        track.page.error = QString(videotexts::kCaptionFileUnreadable).arg(path, error);
        return track;
    }
    if (detectCaptionFormat(text) == CaptionFormat::Unknown) {
        track.page.error = QString(videotexts::kNoCaptionFile).arg(path);
        return track;
    }
    return captionTrack({text, text, {}}, true);
}

bool isCaptionFilePath(const QString& line)
{
    return QDir::isAbsolutePath(line) && QFileInfo(line).isFile();
}

} // namespace morvane
