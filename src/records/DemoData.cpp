/*
 * Sets a workspace up as the demo site in two steps. PlanDemoData works out, without changing
 * anything, the article folder, the featured slots and the background. LoadDemoData writes the
 * demo texts and that plan into the workspace. The application folder's apparticles replaces the
 * current article folder only when it exists, and either way the slots point at the folder whose
 * files were scanned. Backgrounds come from appimages.
 */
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

void ApplyDemoTexts(SiteSettings& settings)
{
    settings.siteHeadline = QString::fromUtf16(demo::kSiteHeadline);
    settings.siteDescription = QString::fromUtf16(demo::kSiteDescription);
    settings.siteName = QString::fromUtf16(demo::kSiteName);
    settings.videoId = QString::fromUtf16(demo::kVideoId);
    settings.adTitle = QString::fromUtf16(demo::kAdTitle);
    settings.adDescription = QString::fromUtf16(demo::kAdDescription);
    settings.buttonText = QString::fromUtf16(demo::kButtonText);
    settings.footer = QString::fromUtf16(demo::kFooter);
}

DemoPlan PlanDemoData(const QString& applicationFolder, const ArticleFolder& current)
{
    const QDir app(applicationFolder);
    DemoPlan plan;
    const QString demoFolder = app.filePath(u"apparticles"_s);
    ArticleFolder articles = current;
    if (Exists(demoFolder)) {
        plan.articleFolder = demoFolder;
        articles = ArticleFolder(demoFolder);
    }
    plan.slotFolder = articles.folder();
    // Slots are numbered in list order without gaps and capped at FeaturedSlots::kCount: with all
    // five featured names present, "can kids get depressed.txt" takes slot 0 and "signs and
    // symptoms.txt" slot 4; other files are passed over.
    for (const QString& name : articles.files()) {
        if (IsDemoSupportFile(name) || !IsDemoFeaturedArticle(name) ||
            plan.slots.size() >= FeaturedSlots::kCount)
            continue;
        plan.slots.append({int(plan.slots.size()), name});
    }

    plan.backgroundFolder = app.filePath(u"appimages"_s);
    // The plan's background folder is set even when no image is chosen.
    const QStringList images = backgroundImages(plan.backgroundFolder);
    if (images.contains(QString::fromUtf16(demo::kBackground)))
        plan.backgroundFile = QString::fromUtf16(demo::kBackground);
    else if (!images.isEmpty())
        plan.backgroundFile = images.last();
    return plan;
}

void LoadDemoData(const QString& applicationFolder, Workspace& workspace)
{
    // The plan is read from the articles before they are replaced, so without apparticles the
    // slots are filled from the current folder.
    const DemoPlan plan = PlanDemoData(applicationFolder, workspace.articles);
    ApplyDemoTexts(workspace.settings);
    if (!plan.articleFolder.isEmpty())
        workspace.articles = ArticleFolder(plan.articleFolder);
    for (const DemoSlot& demoSlot : plan.slots)
        workspace.slots.FillSlot(demoSlot.slot, demoSlot.fileName, plan.slotFolder);
    workspace.settings.backgroundFolder = plan.backgroundFolder;
    workspace.settings.backgroundFile = plan.backgroundFile;
}

} // namespace morvane
