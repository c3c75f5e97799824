#pragma once

#include "video/CaptionSource.h"

#include <QStringList>

namespace morvane {

// A video ID as the user typed it, made ready for a request: the watch-address prefix removed.
struct VideoIdCheck {
    enum class Verdict {
        Ok,
        Empty,    // nothing typed
        Rejected, // holds "&": a watch address with further parameters
    };
    Verdict verdict = Verdict::Empty;
    QString id;
};
VideoIdCheck normaliseVideoId(const QString& typed);

// "Video ID: <id>. Language: <name> - <code>".
QString languageEntry(const QString& videoId, const CaptionTrack& track);

// One entry per listed track, in list order; a track coded exactly "ru" is left out.
QStringList languageEntries(const QString& videoId, const QList<CaptionTrack>& tracks);

// The language code of a listed or typed entry: the text behind its last " - ", or the whole
// trimmed entry when it has none.
QString languageCodeOf(const QString& entry);

} // namespace morvane
