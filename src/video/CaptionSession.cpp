/*
 * Drives one command at a time against a CaptionSource whose answers arrive later through
 * callbacks. listCaptionTracks checks the typed ID and calls listTracks. onListed then either
 * fetches the first entry through startFetch or finishes as Listed, and getTranscription or
 * fetchTranscript start the fetch later. startFetch calls fetchTrack, and onFetched reports the
 * track. setBusy marks a request running and finish or cancel clears it; public commands return
 * early while it is set. finish clears busy before emitting finished, so a slot on finished can
 * start the next command.
 */
#include "video/CaptionSession.h"

#include "video/CaptionFileFormat.h"
#include "video/CaptionListing.h"
#include "video/TranscriptText.h"
#include "video/VideoTexts.h"

using namespace Qt::StringLiterals;

namespace morvane {

using Kind = CaptionOutcome::Kind;

CaptionSession::CaptionSession(CaptionSource& source, Messages& messages, Mode mode, QObject* parent)
    : QObject(parent), m_source(&source), m_messages(messages), m_mode(mode)
{
}

void CaptionSession::setSource(CaptionSource& source)
{
    // Setting the current source again cancels nothing.
    if (&source == m_source)
        return;
    // Cancelling first stops the old source's callbacks, which call back into this session.
    cancel();
    m_source = &source;
}

void CaptionSession::openCaptionFile(const QString& path)
{
    // A command given while busy is dropped without any message.
    if (m_busy)
        return;
    const TrackText track = readCaptionFile(path);
    if (track.page.failed()) {
        m_messages.information(videotexts::kTitleError, track.page.error);
        return;
    }
    if (!hasTranscriptText(track)) {
        m_messages.information(videotexts::kTitleInfo, QString(videotexts::kCaptionFileNoText).arg(path));
        return;
    }
    // The raw page changes only for a readable file with text; a refused file leaves the previous
    // one.
    m_rawPage = track.page.text;
    const QString text = transcriptView(track);
    Q_EMIT transcriptFetched(text);
    // The outcome carries the file path and no video ID or language code.
    finish({Kind::Fetched, text, {}, {}, {}, path});
}

void CaptionSession::listCaptionTracks(const QString& typedId)
{
    if (m_busy)
        return;
    // A bulk run goes on unattended: what stops a video goes into its summary, never into a box.
    const bool bulk = m_mode == Mode::Bulk;
    if (typedId.trimmed().isEmpty()) {
        if (!bulk)
            m_messages.information(videotexts::kTitleMissingInfo, videotexts::kEnterVideoId);
        return finish({Kind::EmptyId, {}, {}, {}, {}, {}});
    }
    if (!m_source->isOnline()) {
        if (!bulk)
            m_messages.information(videotexts::kTitleConnectionError, videotexts::kNotConnected);
        return finish({Kind::NotConnected, {}, {}, {}, {}, {}});
    }
    QString typed = typedId.trimmed();
    // Only in Single mode: support mode starts on the first debug ID and stays on for later
    // commands.
    if (!bulk && typed == videotexts::kDebugId) {
        if (!m_supportMode) {
            m_supportMode = true;
            Q_EMIT supportModeStarted();
        }
        typed = videotexts::kTestVideoId;
        Q_EMIT videoIdChanged(typed);
    }
    // The log is cleared before the ID is checked, so a rejected ID leaves an empty log.
    m_log.clear();
    Q_EMIT supportLogChanged(m_log.text());

    const VideoIdCheck check = normaliseVideoId(typed);
    if (check.verdict != VideoIdCheck::Verdict::Ok) {
        if (!bulk)
            m_messages.information(videotexts::kTitleInvalidVideoId, videotexts::kInvalidVideoId);
        return finish({Kind::RejectedId, {}, {}, {}, {}, {}});
    }
    Q_EMIT videoIdChanged(check.id);
    // The support buttons stay disabled until onListed or onFetched enables them again in support
    // mode.
    Q_EMIT supportButtonsEnabledChanged(false);
    setBusy(true);
    // The checked ID is captured by value because the typed text is local; the callback uses this
    // session when it runs.
    m_source->listTracks(check.id, [this, id = check.id](const TrackList& list) { onListed(id, list); });
}

void CaptionSession::onListed(const QString& videoId, const TrackList& list)
{
    // The log and the entries are published even for a failed page, so an empty list replaces any
    // earlier one.
    m_log.appendTrackList(list.page);
    Q_EMIT supportLogChanged(m_log.text());
    const QStringList entries = languageEntries(videoId, list.tracks);
    Q_EMIT languagesListed(entries);

    const bool bulk = m_mode == Mode::Bulk;
    if (list.page.failed()) {
        // A support test ends here too, so the log can still be copied.
        if (m_supportMode)
            Q_EMIT supportButtonsEnabledChanged(true);
        if (!bulk)
            m_messages.information(videotexts::kTitleError, failureText(list.page));
        return finish({Kind::RequestFailed, {}, list.page.error, {}, {}, {}});
    }
    if (entries.isEmpty()) {
        if (m_supportMode)
            Q_EMIT supportButtonsEnabledChanged(true);
        if (!bulk)
            m_messages.information(videotexts::kTitleInfo, videotexts::kNoLanguages);
        return finish({Kind::NoTracks, {}, {}, {}, {}, {}});
    }
    // Busy stays set on this path and no outcome is emitted here; onFetched gives it. With entries
    // ["a", "b"] in bulk, "a" is fetched.
    if (bulk || entries.size() == 1 || m_supportMode)
        return startFetch(videoId, entries.first());
    Q_EMIT statusChanged(videotexts::kSelectLanguage);
    // Listed ends the command; the user's choice comes back through getTranscription.
    finish({Kind::Listed, {}, {}, {}, {}, {}});
}

void CaptionSession::getTranscription(const QString& videoId, const QString& languageEntry)
{
    if (m_busy)
        return;
    // The language entry is checked before the ID, so a missing choice is reported first.
    if (languageEntry.isEmpty()) {
        m_messages.information(videotexts::kTitleMissingInfo, videotexts::kSelectVideoAndLanguage);
        return;
    }
    const VideoIdCheck check = normaliseVideoId(videoId);
    if (check.verdict == VideoIdCheck::Verdict::Empty) {
        m_messages.information(videotexts::kTitleMissingInfo, videotexts::kEnterVideoId);
        return;
    }
    if (check.verdict != VideoIdCheck::Verdict::Ok) {
        m_messages.information(videotexts::kTitleInvalidVideoId, videotexts::kInvalidVideoId);
        return;
    }
    fetchTranscript(check.id, languageEntry);
}

void CaptionSession::fetchTranscript(const QString& videoId, const QString& languageEntry)
{
    // No ID check happens here; the ID is used as passed.
    if (!m_busy)
        startFetch(videoId, languageEntry);
}

void CaptionSession::startFetch(const QString& videoId, const QString& languageEntry)
{
    setBusy(true);
    // The entry's code goes to the source, e.g. "... - pt-BR" gives "pt-BR".
    const QString code = languageCodeOf(languageEntry);
    m_source->fetchTrack(videoId, code,
                         [this, videoId, code](const TrackText& track) { onFetched(videoId, code, track); });
}

void CaptionSession::onFetched(const QString& videoId, const QString& languageCode, const TrackText& track)
{
    // The raw page and log are updated for failed fetches too, so support can inspect them.
    m_rawPage = track.page.text;
    m_log.appendTrack(track.page);
    Q_EMIT supportLogChanged(m_log.text());
    // A request that failed fetched nothing: its error is no transcript to be saved as an article.
    const QString text = track.page.failed() ? QString() : transcriptView(track);
    // An empty text is emitted on failure, so the view never keeps an earlier transcript.
    Q_EMIT transcriptFetched(text);

    if (m_supportMode) {
        m_messages.information(videotexts::kTitleSupport, videotexts::kSupportDone);
        Q_EMIT supportButtonsEnabledChanged(true);
    }
    if (track.page.failed()) {
        if (m_mode != Mode::Bulk)
            m_messages.information(videotexts::kTitleError, failureText(track.page));
        return finish({Kind::RequestFailed, {}, track.page.error, {}, {}, {}});
    }
    // A track without caption text is no transcript: the view says nothing was found, and there
    // is nothing to save.
    if (!hasTranscriptText(track))
        return finish({Kind::NoText, {}, {}, videoId, languageCode, {}});
    finish({Kind::Fetched, text, {}, videoId, languageCode, {}});
}

void CaptionSession::cancel()
{
    // The cancelled note appears only when a request was running; the source is told to cancel
    // either way.
    const bool wasBusy = m_busy;
    m_source->cancel();
    setBusy(false);
    if (wasBusy)
        Q_EMIT statusChanged(videotexts::kRequestCancelled);
}

QString CaptionSession::failureText(const CaptionPage& page)
{
    // An unreachable service gets the fixed connection message rather than its error text.
    return page.unreachable ? videotexts::kCannotConnect : page.error;
}

void CaptionSession::setBusy(bool busy)
{
    // busyChanged is emitted only on a real change.
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

void CaptionSession::finish(const CaptionOutcome& outcome)
{
    setBusy(false);
    Q_EMIT finished(outcome);
}

} // namespace morvane
