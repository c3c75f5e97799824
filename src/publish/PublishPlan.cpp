/*
 * Scans a site folder into SiteFile entries with their SHA-256 and compares them with the record
 * of the last publish to build the ordered steps of a publish. scanSite() produces the sorted list
 * that compute() takes with a PublishManifest; compute() puts changes first and kept files last,
 * and lines() and actionName() turn the steps into text.
 */
#include "publish/PublishPlan.h"

#include "publish/PublishTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// Rejects C0 control characters, DEL, backslash and double quote; any other Unicode character
// passes, so "a\"b.html" fails while "café.html" is accepted.
bool isPublishableName(const QString& path)
{
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'\\' || c == u'"')
            return false;
    }
    return true;
}

} // namespace

bool PublishPlan::scanSite(const QString& siteFolder, std::vector<SiteFile>* files, QString* error)
{
    files->clear();
    const QDir root(siteFolder);
    if (!root.exists()) {
        if (error)
            *error = publishtexts::kSiteMissing.arg(siteFolder);
        return false;
    }
    // Hidden and System bring in dot files and special entries, while NoSymLinks leaves links out
    // of the listing.
    QDirIterator it(root.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isFile() || info.isSymLink())
            continue;
        // Without FollowSymlinks the iterator never enters a linked folder.
        const QString relative = root.relativeFilePath(info.absoluteFilePath());
        if (!isPublishableName(relative)) {
            if (error)
                *error = publishtexts::kSiteBadName.arg(relative);
            return false;
        }
        QFile file(info.absoluteFilePath());
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // addData() reads the open file to its end in chunks and returns false on a read error, so
        // a file that fails part way counts as unreadable.
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
            if (error)
                *error = publishtexts::kSiteUnreadable.arg(relative, file.errorString());
            return false;
        }
        files->push_back(SiteFile{relative, file.size(), hash.result().toHex()});
    }
    // QString's operator< compares UTF-16 code units, so the order is the same on every machine
    // whatever its locale.
    std::sort(files->begin(), files->end(),
              [](const SiteFile& a, const SiteFile& b) { return a.path < b.path; });
    return true;
}

PublishPlan PublishPlan::compute(const std::vector<SiteFile>& site, const PublishManifest& manifest)
{
    std::vector<Step> changes;
    std::vector<Step> kept;
    // The map sorts the site by path and answers the membership test for deletions; a path given
    // twice keeps its last SiteFile.
    std::map<QString, const SiteFile*> byPath;
    for (const SiteFile& file : site)
        byPath[file.path] = &file;
    for (const auto& [path, file] : byPath) {
        const auto sent = manifest.entries().find(path);
        // A file counts as unchanged only when both size and hash match; a file of the same size
        // with a new hash becomes Replace.
        if (sent == manifest.entries().end())
            changes.push_back(Step{Action::Upload, *file});
        else if (sent->second.size != file->size || sent->second.sha256 != file->sha256)
            changes.push_back(Step{Action::Replace, *file});
        else
            kept.push_back(Step{Action::Keep, *file});
    }
    // Entries the site no longer has become deletions carrying the recorded size and hash,
    // appended in path order after every upload and replacement.
    for (const auto& [path, entry] : manifest.entries()) {
        if (!byPath.contains(path))
            changes.push_back(Step{Action::Delete, SiteFile{path, entry.size, entry.sha256}});
    }
    PublishPlan plan;
    plan.m_steps = std::move(changes);
    // Kept files go last, so the first changeCount() steps are exactly the changes.
    plan.m_steps.insert(plan.m_steps.end(), kept.begin(), kept.end());
    return plan;
}

int PublishPlan::count(Action action) const
{
    return int(std::count_if(m_steps.begin(), m_steps.end(),
                             [action](const Step& s) { return s.action == action; }));
}

QStringList PublishPlan::lines() const
{
    QStringList result;
    result.reserve(qsizetype(m_steps.size()));
    for (const Step& step : m_steps)
        result.append(actionName(step.action) + u' ' + step.file.path);
    return result;
}

QString PublishPlan::actionName(Action action)
{
    switch (action) {
    case Action::Upload:
        return u"upload"_s;
    case Action::Replace:
        return u"replace"_s;
    case Action::Delete:
        return u"delete"_s;
    case Action::Keep:
        return u"keep"_s;
    }
    // Reached only for a value outside the enum, cast in from an integer; it yields an empty name.
    return {};
}

} // namespace morvane
