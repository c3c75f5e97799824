#include "video/ArticleSaving.h"

#include "platform/StringOps.h"
#include "platform/TextFile.h"
#include "video/VideoTexts.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace morvane {

QString articleName(const QString& title)
{
    return replaceAll(title, u" "_s, u"-"_s, Qt::CaseSensitive);
}

bool isUsableTitle(const QString& title)
{
    return isPlainNameSegment(articleName(title));
}

QString articleFileName(const QString& title)
{
    return articleName(title) + u".txt"_s;
}

QString withArticleLineEnds(const QString& text)
{
    QString lines = text;
    lines.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return lines.replace(u'\n', u"\r\n"_s);
}

QString freeArticleName(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    if (!entryExists(dir.filePath(fileName)))
        return fileName;
    const QString base = fileName.endsWith(u".txt"_s) ? fileName.chopped(4) : fileName;
    for (int n = 2;; ++n) {
        QString candidate = base + u'-' + QString::number(n) + u".txt"_s;
        if (!entryExists(dir.filePath(candidate)))
            return candidate;
    }
}

QString unusableTitleCharacters(const QString& title)
{
    QString found;
    bool control = false;
    for (const QChar c : title) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            control = true;
        else if (QStringView(u"\\/:*?\"<>|").contains(c) && !found.contains(c))
            found += c;
    }
    QStringList named;
    for (const QChar c : found)
        named.append(QString(c));
    if (control)
        named.append(videotexts::kControlCharacter);
    return named.join(u' ');
}

std::optional<SavedArticle> saveTranscriptAsArticle(const QString& videoId, const QString& text,
                                                    const QString& folder, Messages& messages)
{
    if (videoId.isEmpty()) {
        messages.information(videotexts::kTitleMissingInfo, videotexts::kEnterVideoIdFirst);
        return std::nullopt;
    }
    if (text.isEmpty())
        return std::nullopt;
    // The article would otherwise land wherever the program happens to run.
    if (folder.isEmpty()) {
        messages.information(videotexts::kTitleMissingInfo, videotexts::kNoArticleFolder);
        return std::nullopt;
    }
    // A title that cannot name a file is said so and asked again, with what was typed still in the
    // field to be corrected.
    QString typed;
    std::optional<QString> title;
    for (;;) {
        title = messages.inputText(videotexts::kTitleInputTitle, videotexts::kTitleInputPrompt, typed);
        // Cancelling the correction of a refused title ends quietly: the reason was told already.
        if (!title && !typed.isEmpty())
            return std::nullopt;
        if (!title || title->isEmpty()) {
            messages.information(videotexts::kTitleMissingInfo, videotexts::kMissingTitle);
            return std::nullopt;
        }
        if (isUsableTitle(*title))
            break;
        const QString characters = unusableTitleCharacters(*title);
        messages.information(videotexts::kTitleInvalidTitle,
                             QString(videotexts::kNotPlainTitle)
                                 .arg(*title, characters.isEmpty()
                                                  ? QString()
                                                  : QString(videotexts::kTitleHolds).arg(characters)));
        typed = *title;
    }
    const QString fileName = articleFileName(*title);
    const QString path = QDir(folder).filePath(fileName);
    const QString content = withArticleLineEnds(text);
    QString error;
    // Any entry of the name, a dangling link too, is an article in the way: it is replaced only
    // when the user says so, and then as an entry (a link is never followed).
    if (entryExists(path)) {
        if (!messages.question(videotexts::kTitleReplaceArticle,
                               QString(videotexts::kReplaceArticle).arg(fileName)))
            return std::nullopt;
        if (!replaceTextFile(path, content, &error)) {
            messages.information(videotexts::kTitleError, QString(videotexts::kSaveFailed).arg(error));
            return std::nullopt;
        }
    } else if (!createTextFile(path, content, &error)) {
        messages.information(videotexts::kTitleError, QString(videotexts::kSaveFailed).arg(error));
        return std::nullopt;
    }
    return SavedArticle{fileName, folder};
}

} // namespace morvane
