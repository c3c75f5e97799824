/*
 * Sets up default site settings and lists background images: defaults points at
 * programData/appimages and selects its first .jpg, and the folder-list overload gathers each
 * folder's images in turn, each tagged with its folder.
 */
#include "model/SiteSettings.h"

#include "model/ArticleFolder.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace morvane {

SiteSettings SiteSettings::defaults(const QString& programData)
{
    SiteSettings settings;
    settings.backgroundFolder = QDir(programData).filePath(u"appimages"_s);
    const QStringList images = backgroundImages(settings.backgroundFolder);
    // An empty appimages folder leaves backgroundFile empty, so backgroundPath then gives an empty
    // path.
    if (!images.isEmpty())
        settings.backgroundFile = images.first();
    return settings;
}

QString SiteSettings::backgroundPath() const
{
    return backgroundFile.isEmpty() ? QString() : QDir(backgroundFolder).filePath(backgroundFile);
}

QStringList backgroundImages(const QString& folder)
{
    return listFiles(folder, u".jpg"_s).files;
}

QList<BackgroundImage> backgroundImages(const QStringList& folders)
{
    QList<BackgroundImage> images;
    for (const QString& folder : folders) {
        for (const QString& file : backgroundImages(folder))
            images.append({folder, file});
    }
    return images;
}

} // namespace morvane
