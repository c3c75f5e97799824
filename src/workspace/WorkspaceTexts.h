/*
 * Holds every text that the main window, its three step panels and the help window show, as UTF-16
 * constants grouped by where they appear. Callers turn a constant into a QString with text().
 * Constants holding %1 are then filled with QString::arg, and kBuildProgress takes QProgressBar's
 * %v and %m. Spaces at the start or end of several constants are part of their text, and text()
 * keeps them.
 */
#pragma once

#include <QString>

// Every text the main window and the help window show the user, in one place. The build's own
// messages are in site/SiteTexts.h, the demo's in records/DemoData.h.
namespace morvane::workspacetexts {

// QString::fromUtf16 without a length reads up to the terminating zero that every char16_t literal
// here ends with, so text(kClose) gives "Close"; each call builds a new string.
inline QString text(const char16_t* constant)
{
    return QString::fromUtf16(constant);
}

// The main window and its title band.
inline constexpr char16_t kProductName[] = u"Morvane";
// The leading space lets it follow kProductName directly: joined, the two read "Morvane PRO".
inline constexpr char16_t kEdition[] = u" PRO";
inline constexpr char16_t kInstructions[] = u"Instructions";
// The plain caption; the three after it add what is being waited for and end in an ellipsis.
inline constexpr char16_t kPleaseWait[] = u"Please Wait";
inline constexpr char16_t kPleaseWaitLoading[] = u"Please Wait (Loading Data)...";
inline constexpr char16_t kPleaseWaitReady[] = u"Please Wait ...";
inline constexpr char16_t kPleaseWaitClosing[] = u"Please Wait (Finishing the Build)...";
// With value 3 and maximum 7, a progress bar given this format reads "page 3 of 7".
inline constexpr char16_t kBuildProgress[] = u"page %v of %m";
inline constexpr char16_t kBuildProgressName[] = u"Build progress";
inline constexpr char16_t kLoadDummyData[] = u"Load Dummy Data";
inline constexpr char16_t kClose[] = u"Close";

// Three entries, one per step in order, so index 0 is Step 1; kStepTitles below has the same count
// and order.
inline constexpr const char16_t* kStepTabs[] = {
    u"Step 1: Add Some Content to Your Site", u"Step 2: Customize a Couple of Things", u"Step 3: Build It!"};
// The spaces around each title are part of it; the third title has none at its end.
inline constexpr const char16_t* kStepTitles[] = {u" Step 1: Select a Folder with Articles  ",
                                                  u" Step 2: Customize Your Site  ", u" Step 3: Build It!"};

inline constexpr char16_t kTitleInfo[] = u"Info";
inline constexpr char16_t kTitleImportant[] = u"Important";

// Step 1: the article folder and the featured slots.
inline constexpr char16_t kSelectFolder[] = u"Select a Folder with Articles:";
inline constexpr char16_t kBrowse[] = u"Browse...";
// It has no colon, unlike kSelectFolder, because it serves as a window title.
inline constexpr char16_t kChooseFolderTitle[] = u"Select a Folder with Articles";
inline constexpr char16_t kFolders[] = u"Folders";
inline constexpr char16_t kArticles[] = u"Articles:";
inline constexpr char16_t kFilesFound[] = u"Files Found:";
inline constexpr char16_t kOpenFolder[] = u"Open Folder";
inline constexpr char16_t kMainArticle[] = u"Main Article:";
inline constexpr char16_t kFeaturedArticles[] = u"Featured Articles:";
inline constexpr char16_t kInstructionsHeading[] = u"Instructions:";
inline constexpr char16_t kStep1Instructions[] =
    u"Select a folder with .txt articles. Then select a main article and 4 featured articles to highlight "
    u"on the main page.";
inline constexpr char16_t kStep1Comment[] =
    u"Comment: The rest of the articles will be also used and will be randomly interlinked.";
inline constexpr char16_t kStep1Recommended[] =
    u"Recommended number of articles to use per site: 10 Min - 200 Max.";
inline constexpr char16_t kGetFromVideo[] = u"Get From Video";
// A longer text for the same action as kGetFromVideo, naming what happens to the slot's article.
inline constexpr char16_t kGetFromVideoFor[] = u"Saves a video's transcript as the article of this slot";
inline constexpr char16_t kBulkVideos[] = u"Get Content From Videos In Bulk";
inline constexpr char16_t kSelectAnArticle[] = u"Please select an article.";
// %1 takes the folder path: arg("/data/texts") gives The folder "/data/texts" does not exist.
inline constexpr char16_t kFolderMissing[] = u"The folder \"%1\" does not exist.";

// Step 2: the site settings and the background images.
inline constexpr char16_t kGeneralSiteInfo[] = u"General Site Info";
inline constexpr char16_t kSiteName[] = u"Site Name:";
inline constexpr char16_t kSiteHeadline[] = u"Site Headline:";
inline constexpr char16_t kSiteDescription[] = u"Site Description:";
inline constexpr char16_t kFooter[] = u"Site Footer Text:";
// These three labels quote the site texts they set, so the quote marks are part of the strings,
// escaped as \".
inline constexpr char16_t kRelatedArticles[] = u"\"Featured Articles\" Text:";
inline constexpr char16_t kReadMore[] = u"\"Read More\" Text:";
inline constexpr char16_t kMoreArticles[] = u"\"More Articles\" Text:";
inline constexpr char16_t kSiteUrl[] = u"Site Address (optional):";
inline constexpr char16_t kAdSpot[] = u"Ad Spot";
inline constexpr char16_t kAdSpotNote[] = u"Use it to Promote Your Products, Affiliate Products etc";
inline constexpr char16_t kAdTitle[] = u"Ad Title:";
inline constexpr char16_t kAdDescription[] = u"Ad Description:";
inline constexpr char16_t kButtonText[] = u"Button Text:";
inline constexpr char16_t kButtonUrl[] = u"Link Button to:";
// The field's label; kVideoIdNote tells the user that an empty id means no video.
inline constexpr char16_t kVideoId[] = u"YouTube Video id:";
inline constexpr char16_t kVideoIdNote[] = u"Leave it empty to not use video.";
inline constexpr char16_t kVideoIdHint[] =
    u"In the following example, the video ID is the part of a YouTube url that you see in Blue:";
// kVideoIdSampleAddress and kVideoIdSampleId are kept apart so the id can be drawn in the colour
// that kVideoIdHint speaks of; together they make one sample address.
inline constexpr char16_t kVideoIdSampleAddress[] = u"https://www.youtube.com/watch?v=";
inline constexpr char16_t kVideoIdSampleId[] = u"Xy12Ab34Cd5";
inline constexpr char16_t kVideoTip[] = u"Tip: You can use a Video Promo to Pre-Sell a Product";
inline constexpr char16_t kBackground[] = u"Select Background Image (Headline Section)";
inline constexpr char16_t kRefresh[] = u"Refresh";
inline constexpr char16_t kPreviewImage[] = u"Preview Selected Image:";
inline constexpr char16_t kVariation[] = u"Website Template Variation:";

// Step 3: the build.
inline constexpr char16_t kRewriteFrame[] = u" Rewrite Articles  (PRO Version Enabled)            ";
inline constexpr char16_t kRewriteArticles[] = u"Rewrite Articles ";
inline constexpr char16_t kRewriteNote[] =
    u"(takes longer but it's recommended if you are using PLR articles).";
inline constexpr char16_t kRewriteComment[] = u"Comment: This option won't alter your original articles.";
inline constexpr char16_t kBuildSite[] = u"Build Site";
inline constexpr char16_t kOpenOutputFolder[] = u"Open Output Folder";
inline constexpr char16_t kPreviewSite[] = u"Preview Site";
inline constexpr char16_t kOutputInstructions[] =
    u"Instructions: Copy all the files to your website. Please make a backup of these files as they will be "
    u"deleted the next time you make a site.";
// %1 takes the variation: arg("2") gives There is no site for template variation "2" yet, followed
// by the rest of the text.
inline constexpr char16_t kNoSiteYet[] =
    u"There is no site for template variation \"%1\" yet. Click \"Build Site\" to make it.";

// The help window.
inline constexpr char16_t kHelpCaption[] = u"Quick Instructions";
inline constexpr char16_t kHelpHeading[] = u"Quick Instructions and Frequently Asked Questions";
// The quoted button name matches kOpenOutputFolder, and kHelpTip's quoted name matches
// kLoadDummyData, so renaming either button means changing these help texts too.
inline constexpr char16_t kHelpSteps[] =
    u"Just follow the three steps and then click the \"Open Output Folder\" to see the website.";
inline constexpr char16_t kHelpTip[] =
    u"Tip: You can quickly build a \"Demo\" website for testing purposes by "
    u"clicking the \"Load Dummy Data\" button.";
inline constexpr char16_t kHelpReadyHeading[] = u"Once Your Website is Ready:";
inline constexpr char16_t kHelpReady[] =
    u"Once your website has been generated, just upload it to your website "
    u"(any web hosting provider is fine) and that's all.";
inline constexpr char16_t kHelpImportantHeading[] = u"Important:";
inline constexpr char16_t kHelpImportant[] =
    u"We recommend you to make a backup of each mini site (on a separate folder) right after making it.";
inline constexpr char16_t kHelpMetaHeading[] = u"What About Meta-Tags?";
inline constexpr char16_t kHelpMeta[] =
    u"Meta-tags helped for SEO purposes long time ago but they are no longer "
    u"effective, that's why we don't consider them.";
inline constexpr char16_t kHelpMetaLink[] = u"Here's an article that describes this.";
inline constexpr char16_t kHelpTemplateHeading[] = u"Can I Modify The Template?";
inline constexpr char16_t kHelpTemplate[] =
    u"Yes, you can find the templates (index.html and article.html) under the \"Template\" folder.";
// #ADTITLE# reaches the user as written; text() performs no substitution on any constant.
inline constexpr char16_t kHelpTemplateTags[] = u"Please make a backup of these files and take notice of the "
                                                u"tags that are used by the software (Example: #ADTITLE#).";
inline constexpr char16_t kHelpNoSupport[] =
    u"Important: Please notice that we don't give support for customizations.";
// A public article explaining that search engines ignore the keywords meta tag.
inline constexpr char16_t kMetaKeywordsArticle[] =
    u"https://developers.google.com/search/blog/2009/09/google-does-not-use-keywords-meta-tag";

} // namespace morvane::workspacetexts
