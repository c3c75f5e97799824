/*
 * Turns what the user types into a video ID, and caption tracks into language entries and back.
 * videoIdOf accepts a bare ID first. Otherwise it parses the text as an http or https address,
 * checks the host with isVideoHost and takes the ID from the path segments or the "v" parameter,
 * then checks it again with isVideoId. languageEntries formats each usable track through
 * languageEntry, and languageCodeOf reads the code back from the text behind the last separator.
 */
#include "video/CaptionListing.h"

#include "video/VideoTexts.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// Text longer than this is rejected as a whole, never cut down.
constexpr qsizetype kMaxVideoIdLength = 64;

// The hosts whose addresses name a video, without "www.", "m." or "music." in front.
bool isVideoHost(QStringView host, bool& shortHost)
{
    for (const QStringView prefix : {u"www.", u"m.", u"music."}) {
        if (host.startsWith(prefix)) {
            host = host.sliced(prefix.size());
            break;
        }
    }
    // shortHost is written on every call, so callers get false for the long hosts too.
    shortHost = host == u"youtu.be";
    return shortHost || host == u"youtube.com" || host == u"youtube-nocookie.com";
}

// The path segments of an address, empty ones left out.
QStringList segmentsOf(const QString& path)
{
    // Dropping empty segments lets leading, doubled and trailing slashes pass: "/shorts/abc/"
    // gives ["shorts", "abc"].
    QStringList segments = path.split(u'/');
    segments.removeAll(QString());
    return segments;
}

} // namespace

bool isVideoId(QStringView id)
{
    if (id.isEmpty() || id.size() > kMaxVideoIdLength)
        return false;
    // Only ASCII letters, digits, "-" and "_" pass; any other letter, even one QChar counts as a
    // letter, fails.
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                           u == u'-' || u == u'_';
        if (!plain)
            return false;
    }
    return true;
}

QString videoIdOf(const QString& typed)
{
    QString text = typed.trimmed();
    // A bare ID is taken before any address parsing, so "abc_123" never goes through QUrl.
    if (isVideoId(text))
        return text;
    // Text with a space or tab inside is neither an ID nor an address and is rejected before
    // parsing.
    if (text.isEmpty() || text.contains(u' ') || text.contains(u'\t'))
        return {};
    // An address without a scheme ("youtu.be/ID") is read as an http address.
    const bool hasScheme = text.startsWith(u"http://"_s, Qt::CaseInsensitive) ||
                           text.startsWith(u"https://"_s, Qt::CaseInsensitive);
    const QUrl url(hasScheme ? text : u"https://"_s + text, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") ||
        !url.userInfo().isEmpty() || url.port() != -1)
        return {};
    bool shortHost = false;
    if (!isVideoHost(url.host(), shortHost))
        return {};
    const QStringList segments = segmentsOf(url.path());
    QString id;
    // A short link needs exactly one segment; its query is ignored, so "youtu.be/abc?si=x" gives
    // "abc".
    if (shortHost) {
        if (segments.size() == 1)
            id = segments.first();
    } else if (segments.size() == 1 && segments.first() == u"watch") {
        // A watch address without a "v" parameter gives an empty ID, which the final check
        // rejects.
        id = QUrlQuery(url).queryItemValue(u"v"_s, QUrl::FullyDecoded);
    } else if (segments.size() == 2 && (segments.first() == u"shorts" || segments.first() == u"live" ||
                                        segments.first() == u"embed")) {
        id = segments.at(1);
    }
    // Every candidate is checked again, so a "v" value such as "a b" or an over-long segment gives
    // empty.
    return isVideoId(id) ? id : QString();
}

VideoIdCheck normaliseVideoId(const QString& typed)
{
    // Blank input is told apart from rejected input so that callers can show different messages.
    if (typed.trimmed().isEmpty())
        return {VideoIdCheck::Verdict::Empty, {}};
    const QString id = videoIdOf(typed);
    if (id.isEmpty())
        return {VideoIdCheck::Verdict::Rejected, {}};
    return {VideoIdCheck::Verdict::Ok, id};
}

bool isUsableLanguageCode(const QString& code)
{
    if (code.isEmpty())
        return false;
    for (const QChar c : code) {
        // isSpace covers spaces, tabs and line ends; control and format characters are refused as
        // well.
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

QString languageEntry(const QString& videoId, const CaptionTrack& track)
{
    // A name shows on one line: line ends and other control characters become spaces.
    QString name = track.name;
    for (QChar& c : name) {
        // The line and paragraph separators are not control characters, so they are matched
        // separately.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return QString(videotexts::kLanguageEntry).arg(videoId, name, track.code);
}

QStringList languageEntries(const QString& videoId, const QList<CaptionTrack>& tracks)
{
    QStringList entries;
    for (const CaptionTrack& track : tracks) {
        // List order is kept; a track whose code equals the skipped code, or is unusable, gives no
        // entry.
        if (track.code != videotexts::kSkippedLanguageCode && isUsableLanguageCode(track.code))
            entries.append(languageEntry(videoId, track));
    }
    return entries;
}

QString languageCodeOf(const QString& entry)
{
    const QString separator = videotexts::kLanguageCodeSeparator;
    // The last separator is used, and without one the whole trimmed entry counts as a code, so a
    // typed "en" gives "en".
    const qsizetype at = entry.lastIndexOf(separator);
    if (at < 0)
        return entry.trimmed();
    return entry.sliced(at + separator.size()).trimmed();
}

} // namespace morvane
