#pragma once

#include "platform/Messages.h"
#include "video/CaptionSource.h"
#include "video/SupportLog.h"

#include <QObject>
#include <QStringList>

namespace morvane {

// How a listing or a fetch ended.
struct CaptionOutcome {
    enum class Kind {
        EmptyId,       // nothing typed
        NotConnected,  // the computer is offline
        RejectedId,    // no video ID and no address of a video
        RequestFailed, // the track list or the track could not be had
        NoTracks,      // the video lists no usable track
        Listed,        // several tracks listed; the user picks one
        Fetched,       // a track was fetched into the text-only view
        NoText,        // the track was fetched but holds no caption text
    };
    Kind kind = Kind::EmptyId;
    QString transcript;   // Fetched: what the text-only view now shows
    QString error;        // RequestFailed: why, in plain words
    QString videoId;      // Fetched, NoText: the video the track belongs to
    QString languageCode; // Fetched, NoText: the track's language code
    QString captionFile;  // Fetched from a caption file rather than a video: the file's path
};

// Lists the caption tracks of a video and fetches one as article text, with the window's checks,
// messages and support log, and without blocking: every request answers later, through signals.
// One command runs at a time; a command given while another runs is ignored. In bulk mode the
// first listed track is fetched at once, no message box is shown and "debug" is an ID like any
// other.
class CaptionSession final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaptionSession)

public:
    enum class Mode { Single, Bulk };

    CaptionSession(CaptionSource& source, Messages& messages, Mode mode, QObject* parent = nullptr);

    // The source of the next listing or fetch; a request under way is abandoned first.
    void setSource(CaptionSource& source);

    bool isBusy() const { return m_busy; }
    bool isSupportMode() const { return m_supportMode; }
    const QString& supportLog() const { return m_log.text(); }
    // The last track's answer as text, as it came.
    const QString& rawPage() const { return m_rawPage; }

    // Checks and normalises the typed ID ("debug" switches support mode on and lists the test
    // video), lists the video's tracks and then fetches one, asks for a choice or says nothing
    // was found.
    void listCaptionTracks(const QString& typedId);
    // "Get Transcription": the track of the chosen or typed language entry, once there is one.
    void getTranscription(const QString& videoId, const QString& languageEntry);
    void fetchTranscript(const QString& videoId, const QString& languageEntry);
    // A caption file shown as if its track had been fetched (Fetched, with the file's path); a file
    // that cannot be read or holds no caption text is said so, and nothing changes. Ignored while
    // a request runs.
    void openCaptionFile(const QString& path);
    // Abandons the request under way at once; no outcome follows.
    void cancel();

    // What a window says about a failed request: the connection message when the service could
    // not be reached at all, else what happened.
    static QString failureText(const CaptionPage& page);

Q_SIGNALS:
    void busyChanged(bool busy);
    void supportModeStarted();
    void videoIdChanged(const QString& videoId);
    void languagesListed(const QStringList& entries);
    void transcriptFetched(const QString& text);
    void supportLogChanged(const QString& log);
    void supportButtonsEnabledChanged(bool enabled);
    void finished(const morvane::CaptionOutcome& outcome);
    // A short note for the window's status line ("Done. Please select a language ...").
    void statusChanged(const QString& text);

private:
    void onListed(const QString& videoId, const TrackList& list);
    void startFetch(const QString& videoId, const QString& languageEntry);
    void onFetched(const QString& videoId, const QString& languageCode, const TrackText& track);
    void setBusy(bool busy);
    void finish(const CaptionOutcome& outcome);

    CaptionSource* m_source;
    Messages& m_messages;
    const Mode m_mode;
    bool m_busy = false;
    bool m_supportMode = false;
    SupportLog m_log;
    QString m_rawPage;
};

} // namespace morvane
