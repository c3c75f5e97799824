/*
 * Gathers, as inline QString constants in one namespace, the captions, labels, hints and messages
 * of the main window's three steps and of its help window, grouped by the step they belong to.
 * Being inline, each constant is one object in every translation unit that includes the header.
 * Texts holding %1, %2 or %3 are templates that QString::arg fills in order of the numbers, so
 * removing or renumbering a placeholder changes what each arg call puts where.
 */
#pragma once

#include <QString>

// Every text the main window and the help window show the user, in one place. The build's own
// messages are in site/SiteTexts.h, the demo's in records/DemoData.h.
namespace morvane::mainwindowtexts {

// The main window and its title band.
inline const QString kProductName = QStringLiteral("Morvane");
// Begins with a space, so it reads as a separate word only when it directly follows other text,
// such as the product name.
inline const QString kEdition = QStringLiteral(" PRO");
inline const QString kInstructions = QStringLiteral("Instructions");
// The three "Please Wait" variants differ only in the state named in parentheses: loading data,
// ready, or finishing the build.
inline const QString kPleaseWait = QStringLiteral("Please Wait");
inline const QString kPleaseWaitLoading = QStringLiteral("Please Wait (Loading Data)...");
inline const QString kPleaseWaitReady = QStringLiteral("Please Wait ...");
inline const QString kPleaseWaitClosing = QStringLiteral("Please Wait (Finishing the Build)...");
// %v and %m are QProgressBar's format placeholders for the current value and the maximum, so this
// text only works as a progress bar format; at value 3 of maximum 12 the bar reads "page 3 of 12".
inline const QString kBuildProgress = QStringLiteral("page %v of %m");
inline const QString kBuildProgressName = QStringLiteral("Build progress");
inline const QString kLoadDummyData = QStringLiteral("Load Dummy Data");
inline const QString kClose = QStringLiteral("Close");

// Both lists hold exactly three entries, Step 1 to Step 3 in the same order, so index n in one
// matches index n in the other.
inline const QStringList kStepTabs = {QStringLiteral("Step 1: Add Some Content to Your Site"),
                                      QStringLiteral("Step 2: Customize a Couple of Things"),
                                      QStringLiteral("Step 3: Build It!")};
// The leading and trailing spaces are part of the text and are shown exactly as written.
inline const QStringList kStepTitles = {QStringLiteral(" Step 1: Select a Folder with Articles  "),
                                        QStringLiteral(" Step 2: Customize Your Site  "),
                                        QStringLiteral(" Step 3: Build It!")};

inline const QString kTitleInfo = QStringLiteral("Info");
inline const QString kTitleImportant = QStringLiteral("Important");

// Step 1: the article folder and the featured slots.
inline const QString kSelectFolder = QStringLiteral("Select a Folder with Articles:");
inline const QString kBrowse = QStringLiteral("Browse...");
inline const QString kChooseFolderTitle = QStringLiteral("Select a Folder with Articles");
inline const QString kFolders = QStringLiteral("Folders");
inline const QString kArticles = QStringLiteral("Articles:");
inline const QString kFilesFound = QStringLiteral("Files Found:");
inline const QString kOpenFolder = QStringLiteral("Open Folder");
inline const QString kMainArticle = QStringLiteral("Main Article:");
inline const QString kFeaturedArticles = QStringLiteral("Featured Articles:");
inline const QString kInstructionsHeading = QStringLiteral("Instructions:");
// The count of 4 featured articles is fixed wording in the string, not a placeholder, so it does
// not follow any change to the number of featured slots.
inline const QString kStep1Instructions = QStringLiteral(
    "Select a folder with .txt articles. Then select a main article and 4 featured articles to highlight "
    "on the main page.");
inline const QString kStep1Comment =
    QStringLiteral("Comment: The rest of the articles will be also used and will be randomly interlinked.");
// The 10 and 200 are only advice shown to the user; this header contains no logic that enforces
// them.
inline const QString kStep1Recommended =
    QStringLiteral("Recommended number of articles to use per site: 10 Min - 200 Max.");
inline const QString kSlotNotSelected = QStringLiteral("Not Selected");
inline const QString kUseSelectedForMain = QStringLiteral("Use Selected Article as the Main Article");
// %1 is the slot's number, as "#%1" reads; arg(2) gives "Use Selected Article as Featured Article
// #2".
inline const QString kUseSelectedForFeatured = QStringLiteral("Use Selected Article as Featured Article #%1");
inline const QString kRemoveMainArticle = QStringLiteral("Remove Article (Main Article)");
// The space after the opening parenthesis is part of the text: arg(3) gives "Remove Article (
// #3)".
inline const QString kRemoveFeaturedArticle = QStringLiteral("Remove Article ( #%1)");
inline const QString kUseCurrentForMain = QStringLiteral("Use Current Article For Main Article");
inline const QString kUseCurrentForFeatured = QStringLiteral("Use Current Article as Article #%1");
inline const QString kGetFromVideo = QStringLiteral("Get From Video");
inline const QString kGetFromVideoFor =
    QStringLiteral("Saves a video's transcript as the article of this slot");
inline const QString kBulkVideos = QStringLiteral("Get Content From Videos In Bulk");
inline const QString kSelectAnArticle = QStringLiteral("Please select an article.");
// %1 is the folder path, shown inside escaped quotation marks.
inline const QString kFolderMissing = QStringLiteral("The folder \"%1\" does not exist.");
inline const QString kFolderGone =
    QStringLiteral("This folder no longer exists. Choose another folder with articles.");
// The slot captions as screen readers announce them: the slot, then what it holds.
inline const QString kMainSlotName = QStringLiteral("Main article: %1");
// Takes two arguments in order, the slot number for %1 and what the slot holds for %2: arg(u"2"_s,
// u"garden.txt"_s) gives "Featured article 2: garden.txt".
inline const QString kFeaturedSlotName = QStringLiteral("Featured article %1: %2");
// The step tabs' row, as screen readers announce it.
inline const QString kStepsName = QStringLiteral("Steps");

// Step 2: the site settings and the background images.
inline const QString kGeneralSiteInfo = QStringLiteral("General Site Info");
inline const QString kSiteName = QStringLiteral("Site Name:");
inline const QString kSiteHeadline = QStringLiteral("Site Headline:");
inline const QString kSiteDescription = QStringLiteral("Site Description:");
inline const QString kFooter = QStringLiteral("Site Footer Text:");
// The escaped quotes put the quoted phrase itself into the label the user sees: "Featured
// Articles" Text:.
inline const QString kRelatedArticles = QStringLiteral("\"Featured Articles\" Text:");
inline const QString kReadMore = QStringLiteral("\"Read More\" Text:");
inline const QString kMoreArticles = QStringLiteral("\"More Articles\" Text:");
inline const QString kSiteUrl = QStringLiteral("Site Address (optional):");
inline const QString kAdSpot = QStringLiteral("Ad Spot");
inline const QString kAdSpotNote = QStringLiteral("Use it to Promote Your Products, Affiliate Products etc");
inline const QString kAdTitle = QStringLiteral("Ad Title:");
inline const QString kAdDescription = QStringLiteral("Ad Description:");
inline const QString kButtonText = QStringLiteral("Button Text:");
inline const QString kButtonUrl = QStringLiteral("Link Button to:");
inline const QString kVideoId = QStringLiteral("YouTube Video id:");
inline const QString kVideoIdNote = QStringLiteral("Leave it empty to not use video.");
inline const QString kVideoIdHint = QStringLiteral(
    "In the following example, the video ID is the part of a YouTube url that you see in Blue:");
// The sample address and the sample id are separate strings, so the id can be shown apart from the
// rest of the address, as the hint above says it is.
inline const QString kVideoIdSampleAddress = QStringLiteral("https://www.youtube.com/watch?v=");
inline const QString kVideoIdSampleId = QStringLiteral("Xy12Ab34Cd5");
inline const QString kVideoTip = QStringLiteral("Tip: You can use a Video Promo to Pre-Sell a Product");
inline const QString kBackground = QStringLiteral("Select Background Image (Headline Section)");
inline const QString kRefresh = QStringLiteral("Refresh");
inline const QString kPreviewImage = QStringLiteral("Preview Selected Image:");
inline const QString kVariation = QStringLiteral("Website Template Variation:");
inline const QString kVariationName = QStringLiteral("Website Template Variation");

// Step 3: the build.
inline const QString kRewriteFrame = QStringLiteral(" Rewrite Articles  (PRO Version Enabled)            ");
inline const QString kRewriteArticles = QStringLiteral("Rewrite Articles ");
inline const QString kRewriteNote =
    QStringLiteral("(takes longer but it's recommended if you are using PLR articles).");
inline const QString kRewriteComment =
    QStringLiteral("Comment: This option won't alter your original articles.");
// States what the rewriting keeps as written; this header holds only the text, not the rules it
// describes.
inline const QString kRewriteChecks =
    QStringLiteral("The rewriting leaves quotations as written, keeps headings in title case and the "
                   "article's own style (no contractions or casual words where it has none), and skips "
                   "alternatives that do not fit.");
inline const QString kBuildSite = QStringLiteral("Build Site");
inline const QString kOpenOutputFolder = QStringLiteral("Open Output Folder");
inline const QString kPreviewSite = QStringLiteral("Preview Site");
// Warns that the output files are replaced on the next build; the text itself does not delete
// anything.
inline const QString kOutputInstructions = QStringLiteral(
    "Instructions: Copy all the files to your website. Please make a backup of these files as they will be "
    "deleted the next time you make a site.");
inline const QString kOutputFolder = QStringLiteral("Output Folder:");
inline const QString kChangeOutputFolder = QStringLiteral("Change...");
inline const QString kChooseOutputFolderTitle = QStringLiteral("Select the Output Folder");
// Names the per-variation subfolders as template1, template2 and so on, matching the folder names
// given in the help text below.
inline const QString kOutputFolderNote = QStringLiteral(
    "Each template variation is built into its own folder inside it (template1, template2, ...).");
// When no file manager or browser could be opened: where the folder or page is, to copy.
inline const QString kCopyPath = QStringLiteral("Copy Path");
// %1 is a path placed after a line break, so it stands alone on its own line and can be copied
// whole with the Copy Path text above.
inline const QString kCannotOpenFolder =
    QStringLiteral("The folder could not be opened: no file manager started. The folder is here:\n%1");
inline const QString kCannotOpenPage =
    QStringLiteral("The site could not be opened: no web browser started. Its first page is here:\n%1");
// Like the two texts above, %1 is a path on its own line after "\n".
inline const QString kOutputNotWritable =
    QStringLiteral("The output folder cannot be written, so no site can be built there. It is here:\n%1");
// The checks before a build: one dialog lists what looks wrong.
inline const QString kTitleCheck = QStringLiteral("Check Your Site");
inline const QString kCheckIntro = QStringLiteral("Before building, please look at this:");
// Takes three arguments, the article for %1 and two slot captions for %2 and %3; arg(u"a.txt"_s,
// kMainSlot, kFeaturedSlot.arg(2)) gives "\"a.txt\" is in two slots: Main article and Featured
// article 2."
inline const QString kCheckSameArticle = QStringLiteral("\"%1\" is in two slots: %2 and %3.");
inline const QString kCheckNoSiteName =
    QStringLiteral("The site name is empty: every page would have an empty title.");
// %1 is the address as entered, inside quotation marks, so an empty address shows as "".
inline const QString kCheckAdAddress =
    QStringLiteral("The ad button links to no address (\"%1\"): it would be a dead button on every page.");
inline const QString kCheckSiteAddress = QStringLiteral(
    "The site address \"%1\" is not of the form http://host/ or https://host/: the build will refuse it.");
inline const QString kMainSlot = QStringLiteral("Main article");
inline const QString kFeaturedSlot = QStringLiteral("Featured article %1");
inline const QString kBuildAnyway = QStringLiteral("Build Anyway");
inline const QString kGoBack = QStringLiteral("Go Back");
// %1 is the name of the template variation that has no built site yet.
inline const QString kNoSiteYet =
    QStringLiteral("There is no site for template variation \"%1\" yet. Click \"Build Site\" to make it.");

// The help window.
inline const QString kHelpCaption = QStringLiteral("Quick Instructions");
inline const QString kHelpHeading = QStringLiteral("Quick Instructions and Frequently Asked Questions");
inline const QString kHelpSteps = QStringLiteral(
    "Just follow the three steps and then click the \"Open Output Folder\" to see the website.");
inline const QString kHelpTip =
    QStringLiteral("Tip: You can quickly build a \"Demo\" website for testing purposes by "
                   "clicking the \"Load Dummy Data\" button.");
inline const QString kHelpReadyHeading = QStringLiteral("Once Your Website is Ready:");
inline const QString kHelpReady =
    QStringLiteral("Once your website has been generated, just upload it to your website "
                   "(any web hosting provider is fine) and that's all.");
inline const QString kHelpImportantHeading = QStringLiteral("Important:");
inline const QString kHelpImportant = QStringLiteral(
    "We recommend you to make a backup of each mini site (on a separate folder) right after making it.");
inline const QString kHelpMetaHeading = QStringLiteral("What About Meta-Tags?");
// The adjacent string literals inside QStringLiteral join into one sentence; the break between "no
// meta " and "keywords" falls only in the source, not in the shown text.
inline const QString kHelpMeta = QStringLiteral(
    "Every page gets a meta description (the home page the site's description, an article page the start of "
    "its article) and social sharing tags; with a site address also a canonical link and a sitemap. There is "
    "no meta "
    "keywords tag: search engines no longer use it.");
inline const QString kHelpMetaLink = QStringLiteral("Here's an article that describes this.");
inline const QString kHelpTemplateHeading = QStringLiteral("Can I Modify The Template?");
// Names the folder layout: one folder per variation plus "_novideo" folders, each holding
// index.html and article.html.
inline const QString kHelpTemplate = QStringLiteral(
    "Yes, each template variation is a folder of the application folder: \"template1\", \"template2\" and so "
    "on, with its index.html and article.html (the \"_novideo\" folders are used when no video id is "
    "given).");
inline const QString kHelpTemplateTags =
    QStringLiteral("Please make a backup of these files and take notice of the "
                   "tags that are used by the software (Example: #ADTITLE#).");
// Three paths in order, as the text reads: %1 is where the shipped templates are, %2 the folder
// whose copies take their place, and %3 the folder for the user's own background images.
inline const QString kHelpTemplateOverride =
    QStringLiteral("To change a template without touching the shipped one, copy its folder (for example "
                   "\"template1\") from \"%1\" into \"%2\" and change the copy: a template folder there is "
                   "used in place of the shipped one of the same name. Your own background images go into "
                   "\"%3\".");
inline const QString kHelpNoSupport =
    QStringLiteral("Important: Please notice that we don't give support for customizations.");
// A public article explaining that search engines ignore the keywords meta tag.
inline const QString kMetaKeywordsArticle =
    QStringLiteral("https://developers.google.com/search/blog/2009/09/google-does-not-use-keywords-meta-tag");

} // namespace morvane::mainwindowtexts
