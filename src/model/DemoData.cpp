/*
 * Sets up the sample site in two stages. planDemoData only decides things: the article folder,
 * which demo articles go into which slots, and the background image. loadDemoData applies the
 * sample texts and that plan to a workspace in one go. Because the plan is a plain value, another
 * caller can apply the same decisions slot by slot.
 */
#include "model/DemoData.h"

#include "platform/StringOps.h"

#include <QDir>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace morvane {

bool isDemoFeaturedArticle(const QString& fileName)
{
    // Built once on first use. The comparison is exact, so "Signs and symptoms.txt" does not
    // count.
    static const std::array<QString, 5> names = {
        u"can kids get depressed.txt"_s, u"dangers of depression.txt"_s, u"depression explained.txt"_s,
        u"depression fighting foods.txt"_s, u"signs and symptoms.txt"_s};
    return std::find(names.begin(), names.end(), fileName) != names.end();
}

bool isDemoSupportFile(const QString& fileName)
{
    return fileName == u"rwdb.txt" || fileName == u"tags.txt" || fileName == u"readme.txt";
}

void applyDemoTexts(SiteSettings& settings)
{
    settings.siteHeadline = demo::kSiteHeadline;
    settings.siteDescription = demo::kSiteDescription;
    settings.siteName = demo::kSiteName;
    settings.videoId = demo::kVideoId;
    settings.adTitle = demo::kAdTitle;
    settings.adDescription = demo::kAdDescription;
    settings.buttonText = demo::kButtonText;
    settings.footer = demo::kFooter;
    const QString address = settings.buttonUrl.trimmed();
    if (address.isEmpty() || address.compare(u"http://"_s, Qt::CaseInsensitive) == 0 ||
        address.compare(u"https://"_s, Qt::CaseInsensitive) == 0)
        settings.buttonUrl = demo::kButtonUrl;
}

DemoPlan planDemoData(const QString& programData, const ArticleFolder& current)
{
    const QDir app(programData);
    DemoPlan plan;
    const QString demoFolder = app.filePath(u"apparticles"_s);
    // A copy, so that when apparticles is missing the current folder's files are scanned without
    // touching the caller's folder.
    ArticleFolder articles = current;
    if (isFolder(demoFolder)) {
        plan.articleFolder = demoFolder;
        articles = ArticleFolder(demoFolder);
    }
    plan.slotFolder = articles.folder();
    // Slots follow the sorted file list. Each demo article takes the next free index, and at most
    // five are taken. Finding only "depression explained.txt" and "signs and symptoms.txt" puts
    // them in slots 0 and 1.
    for (const QString& name : articles.files()) {
        if (isDemoSupportFile(name) || !isDemoFeaturedArticle(name) ||
            plan.slots.size() >= FeaturedSlots::kCount)
            continue;
        plan.slots.append({int(plan.slots.size()), name});
    }

    plan.backgroundFolder = app.filePath(u"appimages"_s);
    const QStringList images = backgroundImages(plan.backgroundFolder);
    // Falls back to the last image of the list when the preferred file is absent.
    if (images.contains(demo::kBackground))
        plan.backgroundFile = demo::kBackground;
    else if (!images.isEmpty())
        plan.backgroundFile = images.last();
    return plan;
}

void loadDemoData(const QString& programData, BuildInput& workspace)
{
    // The plan is built from the workspace's folder before that folder is replaced below.
    const DemoPlan plan = planDemoData(programData, workspace.articles);
    applyDemoTexts(workspace.settings);
    if (!plan.articleFolder.isEmpty())
        workspace.articles = ArticleFolder(plan.articleFolder);
    for (const DemoSlot& demoSlot : plan.slots)
        workspace.slots.fillSlot(demoSlot.slot, demoSlot.fileName, plan.slotFolder);
    workspace.settings.backgroundFolder = plan.backgroundFolder;
    workspace.settings.backgroundFile = plan.backgroundFile;
}

} // namespace morvane
