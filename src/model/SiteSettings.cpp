#include "model/SiteSettings.h"

#include "model/ArticleFolder.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace morvane {

SiteSettings SiteSettings::defaults(const QString& applicationFolder)
{
    SiteSettings settings;
    settings.backgroundFolder = QDir(applicationFolder).filePath(u"appimages"_s);
    const QStringList images = backgroundImages(settings.backgroundFolder);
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

} // namespace morvane
