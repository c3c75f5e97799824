#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace morvane {

// One caption track of a video, as the track list names it.
struct CaptionTrack {
    QString code; // the language code the track is fetched by ("en", "pt-BR")
    QString name; // the language's own name ("English", "Português (Brasil)")
};

// A page a caption source answered with, as the support log shows it.
struct CaptionPage {
    QString text;   // the answer as text (a timed-text answer in its XML view)
    QString markup; // the answer as it came
    QString error;  // why the request failed, in plain words; empty when it did not
    // The request failed as the service could not be reached at all (no route, refused, unknown
    // host), rather than by what the service answered or how long it took.
    bool unreachable = false;

    bool failed() const { return !error.isEmpty(); }
};

struct TrackList {
    CaptionPage page;
    QList<CaptionTrack> tracks; // in the order of the page
};

struct TrackText {
    CaptionPage page;
    QString lines; // every caption line of the track, in order, each preceded by the marker "#-#"
    // The lines are text already, their references resolved once by the reader (WebVTT, SRT, the
    // JSON format); otherwise they keep the escaping of the timed-text answers for the cleanup.
    bool resolved = false;
};

// Where the windows and the bulk run get captions from: the tracks of a video and the text of one
// track. Requests are asynchronous; each `done` runs exactly once on the source's thread, with a
// failed page when the request failed, unless cancel() came first.
class CaptionSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the source can be reached at all: a source on the network says whether the
    // computer is connected.
    virtual bool isOnline() const = 0;
    virtual void listTracks(const QString& videoId, std::function<void(const TrackList&)> done) = 0;
    virtual void fetchTrack(const QString& videoId, const QString& languageCode,
                            std::function<void(const TrackText&)> done) = 0;
    // Abandons every request under way; their `done` never runs.
    virtual void cancel() = 0;
};

} // namespace morvane
