#include "video/CaptionListing.h"

#include "platform/StringOps.h"
#include "video/VideoTexts.h"

using namespace Qt::StringLiterals;

namespace morvane {

VideoIdCheck normaliseVideoId(const QString& typed)
{
    if (typed.isEmpty())
        return {VideoIdCheck::Verdict::Empty, {}};
    const QString id = replaceAll(typed, videotexts::kWatchAddressPrefix, {}, Qt::CaseSensitive);
    if (id.contains(u'&'))
        return {VideoIdCheck::Verdict::Rejected, id};
    return {VideoIdCheck::Verdict::Ok, id};
}

QString languageEntry(const QString& videoId, const CaptionTrack& track)
{
    return QString(videotexts::kLanguageEntry).arg(videoId, track.name, track.code);
}

QStringList languageEntries(const QString& videoId, const QList<CaptionTrack>& tracks)
{
    QStringList entries;
    for (const CaptionTrack& track : tracks) {
        if (track.code != videotexts::kSkippedLanguageCode)
            entries.append(languageEntry(videoId, track));
    }
    return entries;
}

QString languageCodeOf(const QString& entry)
{
    const QString separator = videotexts::kLanguageCodeSeparator;
    const qsizetype at = entry.lastIndexOf(separator);
    if (at < 0)
        return entry.trimmed();
    return entry.sliced(at + separator.size());
}

} // namespace morvane
