#pragma once

#include "model/BuildInput.h"

#include <QList>
#include <QString>

namespace morvane {

// The sample site that "Load Dummy Data" sets up from the program data's apparticles and
// appimages.
namespace demo {
inline const QString kSiteHeadline = QStringLiteral("Depression Fighters - Get Rid of Depression");
inline const QString kSiteDescription = QStringLiteral("Learn How to Get Rid of Depression without Pills!");
inline const QString kSiteName = QStringLiteral("Depression Fighters");
inline const QString kVideoId = QStringLiteral("fWFuQR_Wt4M");
inline const QString kAdTitle = QStringLiteral("Best Program to Get Rid of Depression");
inline const QString kAdDescription = QStringLiteral("Solid program with tons of positive reviews.");
inline const QString kButtonText = QStringLiteral("Click Here to Access");
// The button's address when it has none yet: the page itself, so the sample button works.
inline const QString kButtonUrl = QStringLiteral("#");
inline const QString kFooter = QStringLiteral("Depression Fighters - All Rights Reserved");
inline const QString kBackground = QStringLiteral("Image288.jpg");
inline const QString kDoneMessage = QStringLiteral("Done! You can now create your site.");
} // namespace demo

// True for the five demo featured articles, compared exactly, case included.
bool isDemoFeaturedArticle(const QString& fileName);

// True for the files a demo folder may hold that are no articles ("rwdb.txt", "tags.txt",
// "readme.txt").
bool isDemoSupportFile(const QString& fileName);

// A demo featured article and the slot it goes into.
struct DemoSlot {
    int slot = 0;
    QString fileName;
};

// The decisions of the demo loader, made once: the command line applies them at once
// (loadDemoData), the window one step after the other with a pause between slots.
struct DemoPlan {
    QString articleFolder;    // apparticles; empty when it is missing (the article folder stays)
    QString slotFolder;       // the folder the slot articles are in
    QList<DemoSlot> slots;    // the demo featured articles found, in list order, slot after slot
    QString backgroundFolder; // appimages
    QString backgroundFile;   // Image288.jpg; without it the last image; empty without images
};

// The sample texts; the three headings, variation and rewriting keep their values, and so does the
// button address unless it leads nowhere ("" or "http://"), when it becomes "#".
void applyDemoTexts(SiteSettings& settings);

// What the demo loader does with the program data folder, given the current article folder (whose
// files are scanned when apparticles is missing). Slots past the last demo article found are not
// in the plan and keep their content.
DemoPlan planDemoData(const QString& programData, const ArticleFolder& current);

// Sets up `workspace` as the demo loader does, all at once: the sample texts, the article folder
// apparticles, the demo featured articles in the slots and the background of the plan.
void loadDemoData(const QString& programData, BuildInput& workspace);

} // namespace morvane
