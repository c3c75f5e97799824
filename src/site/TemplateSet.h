#pragma once

#include "platform/AppFolders.h"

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
// (any text, a single space included), "template" + variation + "_novideo" when it is empty. A set
// of that name in the user's data folder takes the place of the shipped one.
QString templateFolderOf(const AppFolders& folders, const QString& variation, const QString& videoId);

// The folder copied into every site of a variation, whichever set supplies the two templates: the
// user's own "template" + variation when there is one, the shipped one otherwise.
QString templateSetFolder(const AppFolders& folders, const QString& variation);

// The variations whose template sets stand in the program data or the user's data folder
// ("template1" gives "1"), each once, in natural order ("2" before "10"); the "_novideo" companions
// are not variations of their own.
QStringList templateVariations(const AppFolders& folders);

// Reads index.html and article.html of templateFolderOf. On failure `error` names the file.
bool loadTemplates(const AppFolders& folders, const QString& variation, const QString& videoId,
                   Templates& templates, QString* error = nullptr);

} // namespace morvane
