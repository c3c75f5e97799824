/*
 * Maps a variation name to its template folders, lists the variations found on disk and reads a
 * set's two templates. templateVariations scans the program data root and then the user's data
 * root for folders starting with "template", turns each folder name into a variation and sorts
 * them. loadTemplates reads both files into a local Templates and hands it over only when both
 * reads succeed, so a failure leaves the caller's value untouched.
 */
#include "site/TemplateSet.h"

#include "platform/StringOps.h"
#include "platform/TextFile.h"
#include "site/SiteTexts.h"

#include <QDir>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace morvane {

QString templateSetFolder(const AppFolders& folders, const QString& variation)
{
    // There is no "_novideo" suffix here, whatever the video id, so the copied folder is the same
    // for both kinds of set.
    return folders.dataFolder(u"template"_s + variation);
}

QString templateFolderOf(const AppFolders& folders, const QString& variation, const QString& videoId)
{
    const QString set = u"template"_s + variation;
    return folders.dataFolder(videoId.isEmpty() ? set + u"_novideo"_s : set);
}

QStringList templateVariations(const AppFolders& folders)
{
    const QString prefix = u"template"_s;
    const QString noVideo = u"_novideo"_s;
    QStringList variations;
    for (const QString& root : {folders.programData, folders.userData}) {
        if (root.isEmpty())
            continue;
        const QStringList sets =
            QDir(root).entryList({prefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& folder : sets) {
            // The prefix is cut off: "template" alone gives an empty variation and
            // "template3_novideo" gives "3_novideo", and the test below drops both.
            const QString variation = folder.mid(prefix.size());
            if (!variation.isEmpty() && !variation.endsWith(noVideo) && isPlainNameSegment(variation) &&
                !variations.contains(variation))
                variations.append(variation);
        }
    }
    // Numbers by value, before any other name; other names in character order.
    std::sort(variations.begin(), variations.end(), [](const QString& a, const QString& b) {
        bool aNumber = false;
        bool bNumber = false;
        const qulonglong aValue = a.toULongLong(&aNumber);
        const qulonglong bValue = b.toULongLong(&bNumber);
        if (aNumber != bNumber)
            return aNumber;
        // Equal values fall through to plain comparison, so "01" sorts before "1".
        if (aNumber && aValue != bValue)
            return aValue < bValue;
        return a < b;
    });
    return variations;
}

bool loadTemplates(const AppFolders& folders, const QString& variation, const QString& videoId,
                   Templates& templates, QString* error)
{
    const QDir folder(templateFolderOf(folders, variation, videoId));
    Templates loaded;
    for (auto [name, text] :
         {std::pair{u"index.html"_s, &loaded.index}, std::pair{u"article.html"_s, &loaded.article}}) {
        const QString path = folder.filePath(name);
        if (!loadText(path, *text)) {
            if (error)
                *error = sitetexts::kTemplateUnreadable.arg(QDir::toNativeSeparators(path));
            return false;
        }
    }
    templates = loaded;
    return true;
}

} // namespace morvane
