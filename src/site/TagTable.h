#pragma once

#include "model/SiteSettings.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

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

// A site-filled template of one kind, filled for page after page: the text between the page tags
// is cut out once and kept as UTF-8, so a page is those pieces and its values joined, and only the
// values are converted. Gives exactly what fillPageTags gives (and takes that road for values a tag
// could be found in). Filling only reads, so the workers of a build share one.
class PageTemplate final {
public:
    PageTemplate(QString siteFilledText, PageKind kind);

    // The page, as UTF-8.
    QByteArray fill(const SiteSettings& settings, const PageValues& page) const;

private:
    struct Cut {
        bool usable = false;            // false when the template itself holds a marker character
        std::vector<QByteArray> pieces; // the text around the values, one more than the values
        std::vector<int> rows;          // the row of each value, in text order
    };
    std::shared_ptr<const Cut> cut(std::uint32_t emptyRows) const;

    QString m_text;
    PageKind m_kind;
    mutable std::mutex m_mutex;
    mutable std::map<std::uint32_t, std::shared_ptr<const Cut>> m_cuts; // by the rows with empty values
};

} // namespace morvane
