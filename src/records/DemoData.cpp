#include "records/DemoData.h"

#include "platform/StringOps.h"

#include <QDir>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace morvane {

bool IsDemoFeaturedArticle(const QString& fileName)
{
    static const std::array<QString, 5> names = {
        u"can kids get depressed.txt"_s, u"dangers of depression.txt"_s, u"depression explained.txt"_s,
        u"depression fighting foods.txt"_s, u"signs and symptoms.txt"_s};
    return std::find(names.begin(), names.end(), fileName) != names.end();
}

bool IsDemoSupportFile(const QString& fileName)
{
    return fileName == u"rwdb.txt" || fileName == u"tags.txt" || fileName == u"readme.txt";
}

void LoadDemoData(const QString& applicationFolder, Workspace& workspace)
{
    const QDir app(applicationFolder);
    SiteSettings& settings = workspace.settings;
    settings.siteHeadline = QString::fromUtf16(demo::kSiteHeadline);
    settings.siteDescription = QString::fromUtf16(demo::kSiteDescription);
    settings.siteName = QString::fromUtf16(demo::kSiteName);
    settings.videoId = QString::fromUtf16(demo::kVideoId);
    settings.adTitle = QString::fromUtf16(demo::kAdTitle);
    settings.adDescription = QString::fromUtf16(demo::kAdDescription);
    settings.buttonText = QString::fromUtf16(demo::kButtonText);
    settings.footer = QString::fromUtf16(demo::kFooter);

    const QString articleFolder = app.filePath(u"apparticles"_s);
    if (Exists(articleFolder))
        workspace.articles = ArticleFolder(articleFolder);
    int slot = 0;
    for (const QString& name : workspace.articles.files()) {
        if (IsDemoSupportFile(name) || !IsDemoFeaturedArticle(name) || slot >= FeaturedSlots::kCount)
            continue;
        workspace.slots.FillSlot(slot++, name, workspace.articles.folder());
    }

    settings.backgroundFolder = app.filePath(u"appimages"_s);
    const QStringList images = backgroundImages(settings.backgroundFolder);
    if (images.contains(QString::fromUtf16(demo::kBackground)))
        settings.backgroundFile = QString::fromUtf16(demo::kBackground);
    else
        settings.backgroundFile = images.isEmpty() ? QString() : images.last();
}

} // namespace morvane
