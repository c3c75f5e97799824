/*
 * Turns a typed site address into one canonical form, derives absolute page addresses from it, and
 * writes sitemap.xml and robots.txt into a site folder. writeSitemap normalises the address
 * itself, so callers may pass the raw text, and an unusable address quietly yields no files.
 */
#include "site/Sitemap.h"

#include "platform/TextFile.h"
#include "site/ArticleNaming.h"

#include <QDir>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace morvane {

std::optional<QString> normaliseSiteUrl(const QString& typed)
{
    // StrictMode makes malformed input such as a bad percent escape invalid instead of repaired;
    // blank text gives no scheme and is rejected.
    const QUrl url(typed.trimmed(), QUrl::StrictMode);
    const bool web = url.scheme() == u"http" || url.scheme() == u"https";
    if (!url.isValid() || !web || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
        url.hasFragment())
        return std::nullopt;
    QString address = url.toString(QUrl::FullyEncoded);
    if (!address.endsWith(u'/'))
        address += u'/';
    return address;
}

QString pageUrl(const QString& siteUrl, const QString& pageFileName)
{
    if (pageFileName == u"index.html")
        return siteUrl;
    return QUrl(siteUrl + pageAddress(pageFileName)).toString(QUrl::FullyEncoded);
}

bool writeSitemap(const QString& siteFolder, const QString& siteUrl, const QStringList& pageFiles,
                  const QDate& date, QString* error)
{
    const std::optional<QString> site = normaliseSiteUrl(siteUrl);
    // No usable address is no error: the site simply gets no sitemap.
    if (!site)
        return true;
    const QString lastChange = date.toString(Qt::ISODate);
    QString sitemap = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      u"<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n"_s;
    for (const QString& page : pageFiles)
        sitemap += u"  <url>\n    <loc>"_s + escapeHtml(pageUrl(*site, page)) + u"</loc>\n    <lastmod>"_s +
                   lastChange + u"</lastmod>\n  </url>\n"_s;
    sitemap += u"</urlset>\n"_s;
    const QString robots = u"User-agent: *\nAllow: /\n\nSitemap: "_s + *site + u"sitemap.xml\n"_s;
    for (const auto& [name, text] :
         {std::pair{u"sitemap.xml"_s, sitemap}, std::pair{u"robots.txt"_s, robots}}) {
        const QString path = QDir(siteFolder).filePath(name);
        QString reason;
        if (!saveText(path, text, &reason, SaveMode::Direct)) {
            if (error)
                *error = QDir::toNativeSeparators(path) + u": "_s + reason;
            // Stops at the first failure, so an unwritable sitemap.xml also leaves robots.txt
            // unwritten.
            return false;
        }
    }
    return true;
}

} // namespace morvane
