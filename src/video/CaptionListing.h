#pragma once

#include "video/CaptionSource.h"

#include <QStringList>

namespace morvane {

// True for a bare video ID: 1 to 64 letters (a-z, A-Z), digits, "-" and "_".
bool isVideoId(QStringView id);

// The video ID of what the user typed or pasted, spaces around it left out: a bare video ID, or the
// ID of a watch ("/watch?v=ID", further parameters allowed), short ("/shorts/ID"), live
// ("/live/ID") or embed ("/embed/ID") address of the video site, with or without "http://" or
// "https://", "www.", "m." or "music.", or of a short link ("youtu.be/ID?si=..."). Empty for
// anything else.
QString videoIdOf(const QString& typed);

// A video ID as the user typed it, made ready for a request through videoIdOf.
struct VideoIdCheck {
    enum class Verdict {
        Ok,
        Empty,    // nothing typed
        Rejected, // no video ID and no address of a video
    };
    Verdict verdict = Verdict::Empty;
    QString id;
};
VideoIdCheck normaliseVideoId(const QString& typed);

// True for a language code a track can be fetched and listed by: not empty, without spaces, line
// ends or other control characters.
bool isUsableLanguageCode(const QString& code);

// "Video ID: <id>. Language: <name> - <code>".
QString languageEntry(const QString& videoId, const CaptionTrack& track);

// One entry per listed track, in list order; a track coded exactly "ru" and a track whose code is
// not usable are left out. Control characters of a name show as spaces.
QStringList languageEntries(const QString& videoId, const QList<CaptionTrack>& tracks);

// The language code of a listed or typed entry: the text behind its last " - ", or the whole
// trimmed entry when it has none.
QString languageCodeOf(const QString& entry);

} // namespace morvane
