#include "video/CaptionListing.h"

#include "platform/StringOps.h"
#include "video/VideoTexts.h"

using namespace Qt::StringLiterals;

namespace morvane {

VideoIdCheck NormaliseVideoId(const QString& typed)
{
    if (typed.isEmpty())
        return {VideoIdCheck::Verdict::Empty, {}};
    const QString id = Replace(typed, videotexts::kWatchAddressPrefix, {}, kCompareExact);
    if (id.contains(u'&'))
        return {VideoIdCheck::Verdict::Rejected, id};
    return {VideoIdCheck::Verdict::Ok, id};
}

QString LanguageEntry(const QString& videoId, const CaptionTrack& track)
{
    return QString(videotexts::kLanguageEntry).arg(videoId, track.name, track.code);
}

QStringList LanguageEntries(const QString& videoId, const QList<CaptionTrack>& tracks)
{
    QStringList entries;
    for (const CaptionTrack& track : tracks) {
        if (track.code != videotexts::kSkippedLanguageCode)
            entries.append(LanguageEntry(videoId, track));
    }
    return entries;
}

QString LanguageCode(const QString& entry)
{
    const QString separator = videotexts::kLanguageCodeSeparator;
    const qsizetype at = entry.lastIndexOf(separator);
    if (at < 0)
        return entry.trimmed();
    return entry.sliced(at + separator.size());
}

} // namespace morvane
