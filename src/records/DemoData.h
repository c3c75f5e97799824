#pragma once

#include "records/Workspace.h"

#include <QString>

namespace morvane {

// The sample site that "Load Dummy Data" sets up from the application folder's apparticles and
// appimages.
namespace demo {
inline constexpr char16_t kSiteHeadline[] = u"Depression Fighters - Get Rid of Depression";
inline constexpr char16_t kSiteDescription[] = u"Learn How to Get Rid of Depression without Pills!";
inline constexpr char16_t kSiteName[] = u"Depression Fighters";
inline constexpr char16_t kVideoId[] = u"fWFuQR_Wt4M";
inline constexpr char16_t kAdTitle[] = u"Best Program to Get Rid of Depression";
inline constexpr char16_t kAdDescription[] = u"Solid program with tons of positive reviews.";
inline constexpr char16_t kButtonText[] = u"Click Here to Access";
inline constexpr char16_t kFooter[] = u"Depression Fighters - All Rights Reserved";
inline constexpr char16_t kBackground[] = u"Image288.jpg";
inline constexpr char16_t kDoneMessage[] = u"Done! You can now create your site.";
} // namespace demo

// True for the five demo featured articles, compared exactly, case included.
bool IsDemoFeaturedArticle(const QString& fileName);

// True for the files a demo folder may hold that are no articles ("rwdb.txt", "tags.txt",
// "readme.txt").
bool IsDemoSupportFile(const QString& fileName);

// Sets up `workspace` as the demo loader does: the sample texts (button address, the three
// headings, variation and rewriting keep their values), the article folder apparticles, the demo
// featured articles in the slots in list order (slots past the last one found keep their
// content), and Image288.jpg as background (without it, the last image of the list).
void LoadDemoData(const QString& applicationFolder, Workspace& workspace);

} // namespace morvane
