/*
 * Collects warnings about a build input's slots and settings without changing them or stopping the
 * build.
 */
#include "mainwindow/BuildWarnings.h"

#include "mainwindow/MainWindowTexts.h"
#include "site/Sitemap.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

QString slotName(int n)
{
    return n == 0 ? mainwindowtexts::kMainSlot : mainwindowtexts::kFeaturedSlot.arg(n);
}

} // namespace

bool isDeadButtonAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    return trimmed.isEmpty() || trimmed.compare(u"http://"_s, Qt::CaseInsensitive) == 0 ||
           trimmed.compare(u"https://"_s, Qt::CaseInsensitive) == 0;
}

QStringList buildWarnings(const BuildInput& input)
{
    QStringList warnings;
    const FeaturedSlots& featured = input.slots;
    // Each pair of filled slots is compared once, and break limits each slot to one later
    // duplicate. The same file in slots 0, 2 and 4 gives warnings for (0, 2) and (2, 4).
    for (int first = 0; first < FeaturedSlots::kCount; ++first) {
        const Slot& a = featured.slot(first);
        if (!a.isFilled())
            continue;
        for (int second = first + 1; second < FeaturedSlots::kCount; ++second) {
            const Slot& b = featured.slot(second);
            // cleanPath makes "a/./b.txt" equal "a/b.txt". The comparison is case-sensitive.
            if (b.isFilled() && QDir::cleanPath(a.path) == QDir::cleanPath(b.path)) {
                warnings.append(
                    mainwindowtexts::kCheckSameArticle.arg(a.name, slotName(first), slotName(second)));
                break;
            }
        }
    }
    const SiteSettings& settings = input.settings;
    if (settings.siteName.trimmed().isEmpty())
        warnings.append(mainwindowtexts::kCheckNoSiteName);
    if (isDeadButtonAddress(settings.buttonUrl))
        warnings.append(mainwindowtexts::kCheckAdAddress.arg(settings.buttonUrl.trimmed()));
    // An empty site address gives no warning; only a non-empty one that normaliseSiteUrl rejects
    // does.
    if (!settings.siteUrl.trimmed().isEmpty() && !normaliseSiteUrl(settings.siteUrl))
        warnings.append(mainwindowtexts::kCheckSiteAddress.arg(settings.siteUrl.trimmed()));
    return warnings;
}

} // namespace morvane
