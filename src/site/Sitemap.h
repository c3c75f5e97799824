#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace morvane {

// The site's public addresses, and the files that list them for search engines. A site address is
// optional: without one, pages name each other by file name and no such file is written.

// The typed site address as the pages use it: an absolute http or https address with a host and
// without user name, query or fragment, fully percent-encoded, ending in "/". Nothing when the
// text is no such address (an empty or blank text included: the site then has no address).
std::optional<QString> normaliseSiteUrl(const QString& typed);

// The absolute address of a page under a normalised site address: the site address itself for
// "index.html", otherwise the page's file name appended as a link (pageAddress) and fully encoded.
QString pageUrl(const QString& siteUrl, const QString& pageFileName);

// With a site address, writes "sitemap.xml" (every page, `date` as the last change) and
// "robots.txt" naming it into `siteFolder`; without one, writes nothing. False, with the reason,
// when a file cannot be written.
bool writeSitemap(const QString& siteFolder, const QString& siteUrl, const QStringList& pageFiles,
                  const QDate& date, QString* error = nullptr);

} // namespace morvane
