#pragma once

#include <QString>

namespace morvane {

// The marker extractAllBetween puts in front of every piece it cuts out.
inline const QString kPieceMarker = QStringLiteral("#-#");

// Every piece of `text` that stands between `startMarker` and the next `endMarker`, in text order,
// each preceded by "#-#" and run together. The search starts at the 1-based position `start` and
// goes on just behind each start marker found; a start marker without an end marker behind it, or
// with the end marker right behind it, gives no piece.
QString extractAllBetween(const QString& text, const QString& startMarker, const QString& endMarker,
                          int start = 1);

// The caption lines of a track (each preceded by "#-#") as article text: apostrophes for "&quot;"
// and "&#39;", the lines joined by spaces, and a paragraph break behind every full stop followed by
// a space.
QString cleanTranscript(const QString& lines);

// What the text-only view shows for a fetched track: its cleaned text, or the not-found text when
// the track gave none.
QString transcriptView(const QString& lines);

} // namespace morvane
