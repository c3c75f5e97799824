#include "site/TemplateSet.h"

#include "platform/TextFile.h"
#include "site/SiteTexts.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace morvane {

QString templateSetFolder(const QString& applicationFolder, const QString& variation)
{
    return QDir(applicationFolder).filePath(u"template"_s + variation);
}

QString templateFolderOf(const QString& applicationFolder, const QString& variation, const QString& videoId)
{
    const QString set = templateSetFolder(applicationFolder, variation);
    return videoId.isEmpty() ? set + u"_novideo"_s : set;
}

bool loadTemplates(const QString& applicationFolder, const QString& variation, const QString& videoId,
                   Templates& templates, QString* error)
{
    const QDir folder(templateFolderOf(applicationFolder, variation, videoId));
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
