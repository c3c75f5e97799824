#pragma once

#include "video/CaptionSource.h"

#include <QString>

namespace morvane {

// The marker extractAllBetween puts in front of every piece it cuts out.
inline const QString kPieceMarker = QStringLiteral("#-#");

// Every piece of `text` that stands between `startMarker` and the next `endMarker`, in text order,
// each preceded by "#-#" and run together. The search starts at the 1-based position `start` and
// goes on behind each end marker found, so the work is linear in the text's length; a start
// marker without an end marker behind it, or with the end marker right behind it, gives no piece.
QString extractAllBetween(const QString& text, const QString& startMarker, const QString& endMarker,
                          int start = 1);

// The entity references of caption text resolved, pass after pass (a few at most), until none of
// "&lt;", "&gt;", "&amp;", "&quot;" (an apostrophe), "&apos;" and numeric references is left.
QString resolveCaptionEntities(const QString& text);

// The text without anything that is a tag: "<" followed by a letter, "/", "!" or "?", up to the
// next ">". A "<" that starts no tag ("a < b") stays.
QString removeTags(const QString& text);

// The caption lines of a track (each preceded by "#-#") as article text: the entities resolved
// (unless the lines are `resolved` text already), every tag removed (captions are text from the
// internet and never carry markup into an article), the lines joined by spaces, a paragraph break
// behind every full stop followed by a space, and no space in front of the first word.
QString cleanTranscript(const QString& lines, bool resolved = false);

// What the text-only view shows for a fetched track: its cleaned text, or the not-found text when
// the track gave none.
QString transcriptView(const TrackText& track);

// True when the track's lines give any text once cleaned: a track without it is no transcript.
bool hasTranscriptText(const TrackText& track);

} // namespace morvane
