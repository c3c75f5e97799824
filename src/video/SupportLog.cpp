/*
 * Builds the support log by appending framed answers: a track listing adds two frames (its markup,
 * then its text) and a fetched track adds one. A failed request's frame starts with its failure
 * line.
 */
#include "video/SupportLog.h"

#include "video/VideoTexts.h"

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// Three CRLF line breaks set each frame line apart from its body by two blank lines.
const QString kGap = u"\r\n\r\n\r\n"_s;

// A failed request shows why it failed, followed by whatever the server sent.
QString body(const CaptionPage& page, const QString& text)
{
    if (!page.failed())
        return text;
    // The error is filled into the failure template. Any text the server still sent follows on the
    // next line.
    const QString failure = QString(videotexts::kLogRequestFailed).arg(page.error);
    return text.isEmpty() ? failure : failure + u"\r\n"_s + text;
}

} // namespace

void SupportLog::appendTrackList(const CaptionPage& page)
{
    append(videotexts::kLogPart1Start, body(page, page.markup), videotexts::kLogPart1End);
    append(videotexts::kLogPart2Start, body(page, page.text), videotexts::kLogPart2End);
}

void SupportLog::appendTrack(const CaptionPage& page)
{
    append(videotexts::kLogPart3Start, body(page, page.text), videotexts::kLogPart3End);
}

void SupportLog::append(const QString& start, const QString& body, const QString& end)
{
    // Frames only accumulate: nothing but clear empties the log.
    m_text += start + kGap + body + kGap + end;
}

} // namespace morvane
