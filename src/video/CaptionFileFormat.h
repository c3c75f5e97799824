#pragma once

#include "video/CaptionSource.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace morvane {

// Caption files and caption answers in the formats the sources give: WebVTT, SRT, track XML (a
// "transcript" of "text" elements, or "p" elements) and the JSON event format ("events", each with
// "segs" of "utf8" pieces). Every parser reads its input once, front to back; what comes out is text
// only: cue timings, settings and identifiers, comment and style blocks and inline markup never reach
// it.

enum class CaptionFormat {
    Unknown,
    WebVtt,   // starts with "WEBVTT"
    Srt,      // starts with a cue number followed by a timing line, or with a timing line
    TrackXml, // starts with "<"
    Json,     // starts with "{"
};

// The format of caption data by its content (a byte order mark and leading white space skipped),
// never by a file name.
CaptionFormat detectCaptionFormat(const QString& text);

// The cues of caption data, in order, each as its non-empty lines (trimmed). WebVTT and SRT have
// their tags removed and then their character references resolved once ("&amp;lt;" gives "&lt;");
// track XML has its XML resolved once, as the timed-text endpoint's answers are read, and tags
// within the text removed; the JSON format's pieces are taken as they are. Data of no known format,
// or that does not parse, gives no cue.
QList<QStringList> captionCues(const QString& text, CaptionFormat format);

// The cues with what automatic captions repeat as they roll up left out: a cue whose first lines
// are the previous cue's last lines gives only the lines behind them.
QList<QStringList> withoutRollUp(const QList<QStringList>& cues);

// Every line of the cues, in order, each preceded by "#-#": the line list the transcript cleanup
// reads.
QString markedLines(const QList<QStringList>& cues);

// Caption data of any known format (the page's markup) as a fetched track: its line list, where
// `rollUp` leaves out the lines automatic captions repeat, and whether those lines are resolved text.
TrackText captionTrack(const CaptionPage& page, bool rollUp);

// A caption file (.vtt, .srt or track XML, told apart by content) as if its track had been fetched:
// the page holds the file's text, the lines are its caption lines with repeated roll-up lines left
// out. A file that cannot be read, or holds no captions of a known format, gives a failed page
// saying why.
TrackText readCaptionFile(const QString& path);

// True when a line of the bulk list names a caption file rather than a video: the absolute path of
// an existing file.
bool isCaptionFilePath(const QString& line);

} // namespace morvane
