#pragma once

#include "video/CaptionSource.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class QObject;
class QProcess;

namespace morvane {

// The requests and answers of yt-dlp, without running it.

// The code of an automatic track is its language code behind this prefix ("a.en"), so that it never
// equals the code of a manual track of the same language.
inline const QString kAutomaticCodePrefix = QStringLiteral("a.");
// yt-dlp older than this many days may no longer understand the video platform.
inline constexpr int kYtDlpOutdatedDays = 90;

// One track of yt-dlp's listing with the addresses of its two usable formats.
struct YtDlpTrack {
    CaptionTrack track; // an automatic track's name ends in " (auto)", its code starts with "a."
    bool automatic = false;
    QUrl srv1;  // the endpoint's historical track XML
    QUrl json3; // the JSON event format
};

// True for an ID of letters, digits, "-" and "_" only, and at least one of them: the only IDs
// handed to yt-dlp.
bool isPlainVideoId(const QString& videoId);

// "-J --skip-download --no-warnings -- " and the watch address of the ID.
QStringList ytDlpListArguments(const QString& videoId);

// The tracks of yt-dlp's JSON: the "subtitles" entries (manual tracks) and then the
// "automatic_captions" entries, each in the order of the JSON (automatic tracks of a code ending in
// "-orig", the spoken language, first), each a language code mapped to a list of formats with "ext",
// "url" and "name". A track without an http or https address of srv1 or json3
// is left out, and so is an automatic track coded "ru". False, with the reason, when the JSON is no
// object.
bool parseYtDlpTracks(const QByteArray& json, QList<YtDlpTrack>& tracks, QString* error = nullptr);

// The address a track is fetched from: srv1, else json3; empty when it has neither.
QUrl ytDlpTrackUrl(const YtDlpTrack& track);

// The date of a version as `yt-dlp --version` prints it ("2023.03.04", with or without a further
// ".N"); nothing when the text is no such version.
std::optional<QDate> ytDlpVersionDate(const QString& versionText);
// True when the version is more than kYtDlpOutdatedDays older than `today`.
bool isYtDlpOutdated(const QDate& version, const QDate& today);
// Runs `program --version` and reads its date; nothing when it cannot be run within `limit` or
// prints no version. Blocks for at most `limit`.
std::optional<QDate> readYtDlpVersion(const QString& program,
                                      std::chrono::milliseconds limit = std::chrono::milliseconds(10000));
// The same without waiting: `program --version` runs as a child of `parent`, and `done` gets its date
// once it has ended, or nothing when it could not be run within `limit` or printed no version. `done`
// runs at most once, never after the run is deleted; the run deletes itself after `done`.
QProcess* readYtDlpVersionLater(const QString& program, QObject* parent,
                                std::function<void(std::optional<QDate>)> done,
                                std::chrono::milliseconds limit = std::chrono::milliseconds(10000));

} // namespace morvane
