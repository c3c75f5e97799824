#pragma once

#include "publish/PublishManifest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace morvane {

// One file of the site: its path relative to the site folder ("/" separated), size and SHA-256.
struct SiteFile {
    QString path;
    qint64 size = 0;
    QByteArray sha256; // hexadecimal, lower case
};

// What a publish does: upload the new files, replace the changed ones, delete the files an earlier
// publish sent that the site no longer has, and keep the rest. Files the destination holds that no
// publish sent never appear in a plan.
class PublishPlan final {
public:
    enum class Action { Upload, Replace, Delete, Keep };

    struct Step {
        Action action = Action::Keep;
        SiteFile file; // for a deletion, the path alone
    };

    // Lists the regular files of a site folder, hidden ones included, symbolic links and their
    // targets left out, with their sizes and SHA-256; false when a file cannot be read or has a name
    // no server command can carry (control characters, backslash, double quote).
    static bool scanSite(const QString& siteFolder, std::vector<SiteFile>* files, QString* error = nullptr);

    // The plan for a site against the record of the last publish: uploads and replacements first,
    // then deletions (so that no page is ever left linking to a page already gone), then the files
    // kept, each group in path order.
    static PublishPlan compute(const std::vector<SiteFile>& site, const PublishManifest& manifest);

    const std::vector<Step>& steps() const { return m_steps; }
    int count(Action action) const;
    // The steps that change the destination: everything but Keep.
    int changeCount() const { return int(m_steps.size()) - count(Action::Keep); }

    // "upload PATH", "replace PATH", "delete PATH", "keep PATH", a line each.
    QStringList lines() const;
    static QString actionName(Action action);

private:
    std::vector<Step> m_steps;
};

} // namespace morvane
