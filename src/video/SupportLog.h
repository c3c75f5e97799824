#pragma once

#include "video/CaptionSource.h"

#include <QString>

namespace morvane {

// The support log a user copies into a ticket: what the endpoint answered to the last listing
// (parts 1 and 2, its markup and its text) and to every track fetched since (part 3 each), each
// framed by start and end lines.
class SupportLog final {
public:
    const QString& text() const { return m_text; }
    void clear() { m_text.clear(); }

    void appendTrackList(const CaptionPage& page);
    void appendTrack(const CaptionPage& page);

private:
    void append(const QString& start, const QString& body, const QString& end);

    QString m_text;
};

} // namespace morvane
