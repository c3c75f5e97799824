#pragma once

// Every text the site build shows the user, in one place.
namespace morvane::sitetexts {

inline constexpr char16_t kTitleMissingInfo[] = u"Missing Info";
inline constexpr char16_t kTitleError[] = u"Error";
inline constexpr char16_t kTitleDone[] = u"Done";

inline constexpr char16_t kNeedMoreArticles[] = u"You need to select more articles for your site.";
inline constexpr char16_t kSelectBackground[] = u"Please select a background.";
inline constexpr char16_t kBackgroundMissing[] =
    u"The background image \"%1\" cannot be read. Please select another background.";
inline constexpr char16_t kBadVariation[] =
    u"The template variation \"%1\" cannot be used: it must be a plain folder name such as 1 or 2.";
inline constexpr char16_t kBadSiteUrl[] =
    u"The site address \"%1\" cannot be used: it must be a full web address such as https://example.com/ "
    u"(http or https, without a query or #part). Leave it empty to build the site without one.";
inline constexpr char16_t kTemplateFolderMissing[] = u"The template set \"%1\" is missing.";
inline constexpr char16_t kTemplateUnreadable[] = u"The template file \"%1\" is missing or cannot be read.";
inline constexpr char16_t kRulesUnreadable[] =
    u"The articles cannot be rewritten: the rule file cannot be read (%1). Untick \"Rewrite Articles\" to "
    u"build the site without rewriting.";
inline constexpr char16_t kBuildFailed[] =
    u"The site could not be built: %1\nThe previous site was left as it was.";

inline constexpr char16_t kNoMainPage[] = u"no main page (index.html) was written";
inline constexpr char16_t kMainArticle[] = u"the main article";
inline constexpr char16_t kFeaturedArticle[] = u"featured article #%1";
inline constexpr char16_t kSameNameAsSlot[] = u"left out: %1 has the same file name (%2)";
inline constexpr char16_t kPageNameTooLong[] = u"its page file name is too long for the file system";
inline constexpr char16_t kLeftOut[] = u"left out: %1";

inline constexpr char16_t kDone[] = u"Done! Process complete. Click the 'Open Output Folder' to see the site";
inline constexpr char16_t kOnePageSkipped[] = u"1 page could not be written:";
inline constexpr char16_t kPagesSkipped[] = u"%1 pages could not be written:";
inline constexpr char16_t kPageSkipped[] = u"- %1: %2";
inline constexpr char16_t kOnePageReplaced[] = u"1 page replaced another page of the same file name:";
inline constexpr char16_t kPagesReplaced[] = u"%1 pages replaced other pages of the same file name:";
inline constexpr char16_t kPageReplaced[] = u"- %1: the page of \"%2\" replaced the page of \"%3\"";

inline constexpr char16_t kRewritingCaption[] = u"Please Wait (Rewriting Article)...";

} // namespace morvane::sitetexts
