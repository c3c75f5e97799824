/*
 * Builds the timed-text request addresses and turns the endpoint's XML answers into searchable
 * text. xmlViewText re-serialises an answer through QXmlStreamReader. parseTrackList and
 * captionLines then cut tracks and caption lines out of that view with plain marker searches
 * rather than an XML parser. The view must therefore keep attributes as name="value" in double
 * quotes for those searches to match.
 */
#include "video/TimedTextFormat.h"

#include "platform/StringOps.h"
#include "platform/TextFile.h"
#include "video/TranscriptText.h"

#include <QUrlQuery>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// Any path of the base is kept, with "/timedtext" put behind it once its trailing slashes are
// gone. A base path of "" or "/" gives "/timedtext", and "/api//" gives "/api/timedtext".
QUrl timedTextUrl(const QUrl& base, const QList<std::pair<QString, QString>>& items)
{
    QUrl url = base;
    QString path = base.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + u"/timedtext"_s);
    // Each value is encoded whole here, so "%", "+", "&", "#" and the like reach the server as
    // the characters they are instead of changing the query.
    QUrlQuery query;
    for (const auto& [key, value] : items)
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    url.setQuery(query);
    // A fragment on the base is dropped, so the built address ends with the query.
    url.setFragment({});
    return url;
}

// Appends the views in order, letting literals and reader results of different string types go in
// one list.
void append(QString& out, std::initializer_list<QStringView> pieces)
{
    for (const QStringView piece : pieces)
        out += piece;
}

// Each value is written in double quotes as the reader gives it, with its entities already
// resolved once and nothing escaped again.
void appendAttributes(QString& out, const QXmlStreamAttributes& attributes)
{
    for (const QXmlStreamAttribute& attribute : attributes)
        append(out, {u" "_s, attribute.qualifiedName(), u"=\""_s, attribute.value(), u"\""_s});
}

} // namespace

QUrl trackListUrl(const QUrl& base, const QString& videoId)
{
    return timedTextUrl(base, {{u"type"_s, u"list"_s}, {u"v"_s, videoId}});
}

QUrl trackUrl(const QUrl& base, const QString& languageCode, const QString& videoId)
{
    return timedTextUrl(base, {{u"lang"_s, languageCode}, {u"v"_s, videoId}});
}

bool isUsableBase(const QUrl& base)
{
    return base.isValid() && (base.scheme() == u"http" || base.scheme() == u"https") &&
           !base.host().isEmpty();
}

QString xmlViewText(const QByteArray& answer)
{
    QXmlStreamReader reader(answer);
    // With namespace processing off, prefixes stay part of qualifiedName exactly as written in the
    // answer.
    reader.setNamespaceProcessing(false);
    QString out;
    // An element is written as "<name .../>" when nothing stands inside it, as the view shows it.
    bool startTagOpen = false;
    auto closeStartTag = [&] {
        if (startTagOpen)
            out += u'>';
        startTagOpen = false;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            // An answer without an XML declaration gets none in the view either.
            if (reader.documentVersion().isEmpty())
                break;
            append(out, {u"<?xml version=\""_s, reader.documentVersion(), u"\""_s});
            if (!reader.documentEncoding().isEmpty())
                append(out, {u" encoding=\""_s, reader.documentEncoding(), u"\""_s});
            if (reader.isStandaloneDocument())
                out += u" standalone=\"yes\""_s;
            out += u"?>"_s;
            break;
        case QXmlStreamReader::StartElement:
            closeStartTag();
            out += u'<';
            out += reader.qualifiedName();
            appendAttributes(out, reader.attributes());
            startTagOpen = true;
            break;
        case QXmlStreamReader::EndElement:
            // For example, "<text a="1"></text>" becomes "<text a="1"/>". "<p>x</p>" keeps its end
            // tag, because its characters already closed the start tag.
            if (startTagOpen) {
                out += u"/>"_s;
                startTagOpen = false;
            } else {
                append(out, {u"</"_s, reader.qualifiedName(), u">"_s});
            }
            break;
        case QXmlStreamReader::Characters:
            closeStartTag();
            // CDATA stays wrapped as it was written.
            if (reader.isCDATA())
                append(out, {u"<![CDATA["_s, reader.text(), u"]]>"_s});
            else
                out += reader.text();
            break;
        case QXmlStreamReader::Comment:
            closeStartTag();
            append(out, {u"<!--"_s, reader.text(), u"-->"_s});
            break;
        case QXmlStreamReader::ProcessingInstruction:
            closeStartTag();
            append(out, {u"<?"_s, reader.processingInstructionTarget()});
            if (!reader.processingInstructionData().isEmpty())
                append(out, {u" "_s, reader.processingInstructionData()});
            out += u"?>"_s;
            break;
        case QXmlStreamReader::DTD:
            // The document type declaration is left out: its text is no caption.
            break;
        // A reference the reader reports without resolving is written back unchanged as "&name;".
        case QXmlStreamReader::EntityReference:
            closeStartTag();
            append(out, {u"&"_s, reader.name(), u";"_s});
            break;
        default:
            break;
        }
    }
    // A parse error anywhere discards the partial view, and the whole answer is decoded as text
    // instead.
    if (reader.hasError())
        return decodeText(answer);
    return out;
}

QList<CaptionTrack> parseTrackList(const QString& viewText)
{
    const QString quote = u"\""_s;
    QList<CaptionTrack> tracks;
    // Each piece is searched on its own, so one track's attributes never mix with the next one's.
    for (const QString& item : splitToList(viewText, u">"_s, u"lang_code"_s)) {
        // extractAllBetween puts "#-#" in front of each value, which is removed here. A piece
        // without the attribute, or with an empty value, gives an empty code.
        const QString code = replaceAll(extractAllBetween(item, u"lang_code="_s + quote, quote), kPieceMarker,
                                        {}, Qt::CaseSensitive);
        const QString name = replaceAll(extractAllBetween(item, u"lang_original="_s + quote, quote),
                                        kPieceMarker, {}, Qt::CaseSensitive);
        // Only the name is trimmed; the code is kept exactly as the attribute gives it.
        tracks.append({code, name.trimmed()});
    }
    return tracks;
}

QString captionLines(const QString& viewText)
{
    // '">' closes an element's last attribute, so `<text start="1.5" dur="2">Hello</text>` gives
    // "#-#Hello". An empty element adds nothing, and a text element without attributes is not
    // found.
    return extractAllBetween(viewText, u"\">"_s, u"</text>"_s);
}

} // namespace morvane
