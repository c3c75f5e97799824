#pragma once

#include "model/SiteSettings.h"

#include <QString>
#include <array>

namespace morvane {

enum class PageKind { Index, Article };

// What a page shows besides the site-wide settings: its own article and four related articles.
struct PageValues {
    QString articleTitle;
    QString articleContent;
    std::array<QString, 4> summaries;
    std::array<QString, 4> titles;
    std::array<QString, 4> links;
    QString articleDescription; // the page article's summary on one line, for attributes
    QString canonical;          // the canonical link element, or empty without a site address
    QString pageUrl;            // the page's absolute address, or its file name without a site address
    QString shareTags;          // the share tags that need absolute addresses, or empty without them
};

// Fills a template: the tags are replaced one after the other, in the fixed order of the tag
// table, each on the result of the one before, every occurrence, exact case, values inserted as
// they are. A later tag inside an earlier value is therefore replaced as well, an earlier tag
// inside a later value stays. "#OC#" is removed on the main page only.
QString fillTemplate(const QString& templateText, const SiteSettings& settings, const PageValues& page,
                     PageKind kind);

// The two halves of fillTemplate: the leading rows hold the site-wide settings, the same for every
// page of a build, so a build fills them into its templates once.
QString fillSiteTags(const QString& templateText, const SiteSettings& settings);
QString fillPageTags(const QString& siteFilledText, const SiteSettings& settings, const PageValues& page,
                     PageKind kind);

} // namespace morvane
