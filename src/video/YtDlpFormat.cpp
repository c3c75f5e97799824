/*
 * Builds yt-dlp's listing command, turns its JSON into caption tracks and reads yt-dlp's version
 * date. parseYtDlpTracks reads the values with QJsonDocument and uses JsonKeyOrder, a one-pass
 * scanner over the same bytes, to recover the order of the language codes. appendTracks then makes
 * one YtDlpTrack for each code that has a usable srv1 or json3 address. The version helpers run
 * `--version`, one blocking and one through signals, and hand at most 64 bytes of its output to
 * ytDlpVersionDate.
 */
#include "video/YtDlpFormat.h"

#include "video/TimedTextFormat.h"
#include "video/VideoTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// The member names of the top-level object's members "subtitles" and "automatic_captions" in the
// order of the text, which QJsonObject does not keep. The text is known to be well-formed JSON; it
// is read once, front to back.
class JsonKeyOrder final {
public:
    // Only a reference is kept, so the bytes must outlive the scanner.
    explicit JsonKeyOrder(const QByteArray& json) : m_json(json) {}

    // Scans the top-level members only: {"subtitles":{"en":[],"de":[]}} with "subtitles" wanted
    // gives "subtitles" mapped to [en, de].
    QHash<QString, QStringList> membersOf(const QSet<QString>& wanted)
    {
        QHash<QString, QStringList> found;
        skipSpace();
        // Text that does not start with an object gives an empty result.
        if (!take('{'))
            return found;
        // The comma operator skips white space before each test; the loop ends at the closing
        // brace.
        while (skipSpace(), m_at < m_json.size() && peek() == '"') {
            const QString key = string();
            skipSpace();
            take(':');
            skipSpace();
            // A wanted key whose value is not an object is skipped like any other member.
            if (wanted.contains(key) && peek() == '{') {
                QStringList& names = found[key];
                // A repeated key keeps only the names of its last occurrence.
                names.clear();
                take('{');
                while (skipSpace(), m_at < m_json.size() && peek() == '"') {
                    names.append(string());
                    skipSpace();
                    take(':');
                    // skipValue stops before the comma or closing brace that follows the value.
                    skipValue();
                    skipSpace();
                    take(',');
                }
                take('}');
            } else {
                skipValue();
            }
            skipSpace();
            take(',');
        }
        return found;
    }

private:
    // Returning '\0' past the end lets take and the loops compare without their own bounds checks.
    char peek() const { return m_at < m_json.size() ? m_json.at(m_at) : '\0'; }

    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++m_at;
        return true;
    }

    void skipSpace()
    {
        while (m_at < m_json.size() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_at;
    }

    // At a quote: the string's end, behind its closing quote.
    qsizetype stringEnd(qsizetype from) const
    {
        // Starts behind the opening quote; a backslash skips two bytes, so in "a\"b" the escaped
        // quote does not end the string.
        qsizetype at = from + 1;
        while (at < m_json.size() && m_json.at(at) != '"')
            at += m_json.at(at) == '\\' ? 2 : 1;
        // Clamped for a string with no closing quote.
        return std::min(at + 1, m_json.size());
    }

    QString string()
    {
        const qsizetype end = stringEnd(m_at);
        const QByteArray raw = m_json.sliced(m_at, end - m_at);
        m_at = end;
        // Without escapes, the bytes between the quotes are the value; std::max covers a lone
        // quote at the end.
        if (!raw.contains('\\'))
            return QString::fromUtf8(raw.sliced(1, std::max<qsizetype>(raw.size() - 2, 0)));
        // Escapes are decoded by wrapping the string in an array and letting QJsonDocument parse
        // it.
        return QJsonDocument::fromJson('[' + raw + ']').array().at(0).toString();
    }

    // depth counts open brackets; at depth 0 a comma or a closing bracket belongs to the enclosing
    // container and is left unread.
    void skipValue()
    {
        skipSpace();
        int depth = 0;
        while (m_at < m_json.size()) {
            const char c = peek();
            if (c == '"') {
                m_at = stringEnd(m_at);
            } else if (c == '{' || c == '[') {
                ++depth;
                ++m_at;
            } else if (c == '}' || c == ']') {
                if (depth == 0)
                    return;
                --depth;
                ++m_at;
            } else if (c == ',' && depth == 0) {
                return;
            } else {
                ++m_at;
            }
            // A string, or a container whose closing bracket brought depth back to 0, ends the
            // value; a number or literal ends at the next comma or bracket, unread.
            if (depth == 0 && (c == '"' || c == '}' || c == ']'))
                return;
        }
    }

    const QByteArray& m_json;
    qsizetype m_at = 0;
};

void appendTracks(QList<YtDlpTrack>& tracks, const QJsonObject& map, const QStringList& order, bool automatic)
{
    for (const QString& code : order) {
        // The code kSkippedLanguageCode is left out among automatic tracks only.
        if (automatic && code == videotexts::kSkippedLanguageCode)
            continue;
        YtDlpTrack track;
        track.automatic = automatic;
        QString name;
        for (const auto& value : map.value(code).toArray()) {
            const QJsonObject format = value.toObject();
            const QString ext = format.value(u"ext"_s).toString();
            const QUrl url(format.value(u"url"_s).toString(), QUrl::StrictMode);
            // The name comes from the first format that has one, even if that format's address is
            // unusable.
            if (name.isEmpty())
                name = format.value(u"name"_s).toString().trimmed();
            // StrictMode leaves a malformed address invalid, for isUsableBase to reject.
            if (!isUsableBase(url))
                continue;
            // The first usable address of each format is kept; later ones of the same format are
            // ignored.
            if (ext == u"srv1" && track.srv1.isEmpty())
                track.srv1 = url;
            else if (ext == u"json3" && track.json3.isEmpty())
                track.json3 = url;
        }
        if (track.srv1.isEmpty() && track.json3.isEmpty())
            continue;
        track.track = automatic ? CaptionTrack{kAutomaticCodePrefix + code,
                                               QString(videotexts::kAutomaticTrackName).arg(name)}
                                : CaptionTrack{code, name};
        tracks.append(track);
    }
}

} // namespace

bool isPlainVideoId(const QString& videoId)
{
    // ASCII letters and digits only: "ab_-9" passes, "a b", "é" and an empty ID fail.
    return !videoId.isEmpty() && std::all_of(videoId.begin(), videoId.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'-' || c == u'_';
    });
}

QStringList ytDlpListArguments(const QString& videoId)
{
    // After "--", yt-dlp reads the watch address as an address, never as an option.
    return {u"-J"_s, u"--skip-download"_s, u"--no-warnings"_s, u"--"_s,
            videotexts::kWatchAddressPrefix + videoId};
}

bool parseYtDlpTracks(const QByteArray& json, QList<YtDlpTrack>& tracks, QString* error)
{
    tracks.clear();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Valid JSON that is no object, such as an array, gives "not an object"; broken JSON gives the
    // parser's message.
    if (!document.isObject()) {
        if (error)
            *error = QString(videotexts::kYtDlpNoObject)
                         .arg(parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                           : u"not an object"_s);
        return false;
    }
    const QString manual = u"subtitles"_s;
    const QString automatic = u"automatic_captions"_s;
    // The scanner runs only on text QJsonDocument accepted as an object.
    const QHash<QString, QStringList> order = JsonKeyOrder(json).membersOf({manual, automatic});
    const QJsonObject object = document.object();
    appendTracks(tracks, object.value(manual).toObject(), order.value(manual), false);
    // yt-dlp lists the automatic track of the spoken language as "CODE-orig" among the translations
    // of it into every other language; it comes first, as the track a bulk run takes.
    QStringList automaticOrder = order.value(automatic);
    // Keeps the order within each group: [de, en-orig, fr] becomes [en-orig, de, fr].
    std::stable_partition(automaticOrder.begin(), automaticOrder.end(),
                          [](const QString& code) { return code.endsWith(u"-orig"); });
    appendTracks(tracks, object.value(automatic).toObject(), automaticOrder, true);
    return true;
}

QUrl ytDlpTrackUrl(const YtDlpTrack& track)
{
    return track.srv1.isEmpty() ? track.json3 : track.srv1;
}

std::optional<QDate> ytDlpVersionDate(const QString& versionText)
{
    // Compiled once; "2023.03.04" and "2023.03.04.1" match.
    static const QRegularExpression version(u"^(\\d{4})\\.(\\d{2})\\.(\\d{2})(\\.\\d+)?$"_s);
    const QRegularExpressionMatch match = version.match(versionText.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // "2023.02.30" fits the pattern but is no date.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool isYtDlpOutdated(const QDate& version, const QDate& today)
{
    // 91 days gives true, 90 false; an invalid date is never outdated.
    return version.isValid() && today.isValid() && version.daysTo(today) > kYtDlpOutdatedDays;
}

std::optional<QDate> readYtDlpVersion(const QString& program, std::chrono::milliseconds limit)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, {u"--version"_s});
    // Also false when the program does not start, in which case the kill does nothing.
    if (!process.waitForFinished(int(limit.count()))) {
        process.kill();
        // Waits up to a second for the killed process to end.
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    // A version is a short line; anything longer is no version.
    return ytDlpVersionDate(QString::fromUtf8(process.readAllStandardOutput().left(64)));
}

QProcess* readYtDlpVersionLater(const QString& program, QObject* parent,
                                std::function<void(std::optional<QDate>)> done,
                                std::chrono::milliseconds limit)
{
    auto* process = new QProcess(parent);
    process->setStandardInputFile(QProcess::nullDevice());
    // Whichever comes first, the end of the run, its failure to start or the time limit, answers.
    auto answer = std::make_shared<std::function<void(std::optional<QDate>)>>(std::move(done));
    // The three handlers share one callback; exchange clears it, so only the first caller reaches
    // `done` and the others return.
    auto end = [process, answer](std::optional<QDate> version) {
        if (!*answer)
            return;
        const auto given = std::exchange(*answer, nullptr);
        // deleteLater because `end` runs inside a signal or timer of the process.
        process->deleteLater();
        given(version);
    };
    // With the process as context, no handler runs after it is deleted.
    QObject::connect(process, &QProcess::finished, process,
                     [process, end](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             return end(std::nullopt);
                         // A version is a short line; anything longer is no version.
                         end(ytDlpVersionDate(QString::fromUtf8(process->read(64))));
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [end](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(std::nullopt);
    });
    QTimer::singleShot(limit, process, [process, end] {
        // A kill that leads to `finished` finds the callback already cleared.
        process->kill();
        end(std::nullopt);
    });
    // Started after all connections, so a failure to start is not missed.
    process->start(program, {u"--version"_s});
    return process;
}

} // namespace morvane
