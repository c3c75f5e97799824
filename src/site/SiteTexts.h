/*
 * Holds the site build's user-facing strings as inline constants, so every file that includes the
 * header shares one definition of each. Texts with %1 or %2 take their details through
 * QString::arg-style placeholders.
 */
#pragma once

// Every text the site build shows the user, in one place.
namespace morvane::sitetexts {

// Titles for the closing message; the longer texts below fill its body.
inline const QString kTitleMissingInfo = QStringLiteral("Missing Info");
inline const QString kTitleError = QStringLiteral("Error");
inline const QString kTitleDone = QStringLiteral("Done");

inline const QString kNeedMoreArticles = QStringLiteral("You need to select more articles for your site.");
inline const QString kSelectBackground = QStringLiteral("Please select a background.");
inline const QString kBackgroundMissing =
    QStringLiteral("The background image \"%1\" cannot be read. Please select another background.");
inline const QString kBadVariation = QStringLiteral(
    "The template variation \"%1\" cannot be used: it must be a plain folder name such as 1 or 2.");
// The rule it states matches normaliseSiteUrl, which also rejects an address carrying a user name.
inline const QString kBadSiteUrl = QStringLiteral(
    "The site address \"%1\" cannot be used: it must be a full web address such as https://example.com/ "
    "(http or https, without a query or #part). Leave it empty to build the site without one.");
inline const QString kTemplateFolderMissing = QStringLiteral("The template set \"%1\" is missing.");
inline const QString kTemplateUnreadable =
    QStringLiteral("The template file \"%1\" is missing or cannot be read.");
// %1 takes the reason the rule file could not be read, the kind of text SiteBuilder holds as
// rewriterUnavailable.
inline const QString kRulesUnreadable = QStringLiteral(
    "The articles cannot be rewritten: the rule file cannot be read (%1). Untick \"Rewrite Articles\" to "
    "build the site without rewriting.");
// %1 takes the failure reason; the second sentence holds because the staged site replaces the live
// one only after a complete build.
inline const QString kBuildFailed =
    QStringLiteral("The site could not be built: %1\nThe previous site was left as it was.");

// The reasons from here on are lower-case fragments that follow a colon, for instance as %2 of
// kPageSkipped.
inline const QString kNoMainPage = QStringLiteral("no main page (index.html) was written");
inline const QString kMainArticle = QStringLiteral("the main article");
inline const QString kFeaturedArticle = QStringLiteral("featured article #%1");
// %1 takes a slot name such as kMainArticle or kFeaturedArticle, and %2 the file name both share.
inline const QString kSameNameAsSlot = QStringLiteral("left out: %1 has the same file name (%2)");
inline const QString kPageNameTooLong = QStringLiteral("its page file name is too long for the file system");
inline const QString kLeftOut = QStringLiteral("left out: %1");

inline const QString kDone =
    QStringLiteral("Done! Process complete. Click the 'Open Output Folder' to see the site");
// Singular and plural headers are separate strings, so one page reads "1 page", never "1 pages";
// each page then gets its own kPageSkipped line.
inline const QString kOnePageSkipped = QStringLiteral("1 page could not be written:");
inline const QString kPagesSkipped = QStringLiteral("%1 pages could not be written:");
inline const QString kPageSkipped = QStringLiteral("- %1: %2");
inline const QString kOnePageReplaced = QStringLiteral("1 page replaced another page of the same file name:");
inline const QString kPagesReplaced = QStringLiteral("%1 pages replaced other pages of the same file name:");
// %2 and %3 match ReplacedPage's article and replacedArticle.
inline const QString kPageReplaced = QStringLiteral("- %1: the page of \"%2\" replaced the page of \"%3\"");

inline const QString kRewritingCaption = QStringLiteral("Please Wait (Rewriting Article)...");

} // namespace morvane::sitetexts
