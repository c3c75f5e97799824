#pragma once

#include <QString>
#include <QStringList>

namespace morvane {

// The two templates of a template set: the main page and the article page.
struct Templates {
    QString index;
    QString article;
};

// Where every site has the chosen background picture, relative to the site folder.
inline const QString kBackgroundImage = QStringLiteral("assets/images/bg.jpg");

// Folder of the set a variation is built from: "template" + variation when a video id is given
// (any text, a single space included), "template" + variation + "_novideo" when it is empty.
QString templateFolderOf(const QString& applicationFolder, const QString& variation, const QString& videoId);

// The folder copied into every site of a variation, whichever set supplies the two templates.
QString templateSetFolder(const QString& applicationFolder, const QString& variation);

// The variations whose template sets stand in the application folder ("template1" gives "1"), in
// natural order ("2" before "10"); the "_novideo" companions are not variations of their own.
QStringList templateVariations(const QString& applicationFolder);

// Reads index.html and article.html of templateFolderOf. On failure `error` names the file.
bool loadTemplates(const QString& applicationFolder, const QString& variation, const QString& videoId,
                   Templates& templates, QString* error = nullptr);

} // namespace morvane
