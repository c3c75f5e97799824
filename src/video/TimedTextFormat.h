#pragma once

#include "video/CaptionSource.h"

#include <QByteArray>
#include <QUrl>

namespace morvane {

// The requests and answers of the timed-text endpoint, without the network.

// BASE + "/timedtext?type=list&v=" + ID, the ID percent-encoded.
QUrl trackListUrl(const QUrl& base, const QString& videoId);
// BASE + "/timedtext?lang=" + CODE + "&v=" + ID, both percent-encoded.
QUrl trackUrl(const QUrl& base, const QString& languageCode, const QString& videoId);

// True for an http or https address with a host: the only bases requests are made to.
bool isUsableBase(const QUrl& base);

// An answer as a browser's XML view shows it: tags and attributes as written, attribute values in
// double quotes, and the entity references of text and values resolved once (the endpoint escapes
// caption text twice, so "&amp;#39;" shows as "&#39;"). An answer that is not well-formed XML is
// given back as it came. A document type declaration is left out.
QString xmlViewText(const QByteArray& answer);

// The tracks of a track list in its XML view: the pieces between ">" that hold "lang_code", each
// giving its lang_code and its lang_original (trimmed) attribute.
QList<CaptionTrack> parseTrackList(const QString& viewText);

// The caption lines of a track in its XML view, each preceded by "#-#": what stands between the
// closing quote of a text element's last attribute with its ">" and the next "</text>".
QString captionLines(const QString& viewText);

} // namespace morvane
