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
    if (!QFileInfo::exists(dir.filePath(fileName)))
        return fileName;
    const QString base = fileName.endsWith(u".txt"_s) ? fileName.chopped(4) : fileName;
    for (int n = 2;; ++n) {
        QString candidate = base + u'-' + QString::number(n) + u".txt"_s;
        if (!QFileInfo::exists(dir.filePath(candidate)))
            return candidate;
    }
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
    const std::optional<QString> title =
        messages.inputText(videotexts::kTitleInputTitle, videotexts::kTitleInputPrompt);
    if (!title || title->isEmpty()) {
        messages.information(videotexts::kTitleMissingInfo, videotexts::kMissingTitle);
        return std::nullopt;
    }
    if (!isUsableTitle(*title)) {
        messages.information(videotexts::kTitleInvalidTitle, QString(videotexts::kNotPlainTitle).arg(*title));
        return std::nullopt;
    }
    const QString fileName = articleFileName(*title);
    const QString path = QDir(folder).filePath(fileName);
    if (QFileInfo::exists(path) && !messages.question(videotexts::kTitleReplaceArticle,
                                                      QString(videotexts::kReplaceArticle).arg(fileName)))
        return std::nullopt;
    QString error;
    if (!saveText(path, withArticleLineEnds(text), &error)) {
        messages.information(videotexts::kTitleError, QString(videotexts::kSaveFailed).arg(error));
        return std::nullopt;
    }
    return SavedArticle{fileName, folder};
}

} // namespace morvane
