#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace morvane {

// A site built in a staging folder beside the live one, <output folder>/template<V>, and put
// in its place in one step only once it is complete, so a failed or killed build never leaves half
// a site. Builds of one variation take a lock in the output folder and run one after the other;
// under the lock a build first puts back a previous site that a crash left aside and removes what
// interrupted builds left behind.
class StagedSite final {
public:
    StagedSite(QString outputFolder, QString variation);
    // Removes the staging folder, and with it the site it replaced; releases the lock.
    ~StagedSite();
    StagedSite(const StagedSite&) = delete;
    StagedSite& operator=(const StagedSite&) = delete;

    // Takes the lock, tidies up, and copies the template set into a new staging folder; the pages
    // are then written into folder(). False, with the reason, when that cannot be done.
    bool create(const QString& templateSetFolder, QString* error = nullptr);
    // The staged site.
    const QString& folder() const { return m_staged; }
    // The live site's folder.
    const QString& siteFolder() const { return m_siteFolder; }

    // Puts the staged site in place of the live one. False, with the reason, when the live site is
    // still the previous one.
    bool publish(QString* error = nullptr);

private:
    void recoverAndSweep();

    QString m_outputFolder;
    QString m_variation;
    QString m_siteFolder;
    std::unique_ptr<QLockFile> m_lock;
    QString m_staging; // the staging folder; the staged site is inside it
    QString m_staged;
};

} // namespace morvane
