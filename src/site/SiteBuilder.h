#pragma once

#include "model/BuildInput.h"
#include "platform/AppFolders.h"
#include "rewriter/ArticleRewriter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace morvane {

struct BuildRequest {
    AppFolders folders; // the template sets come from here; the site goes into folders.output
    BuildInput workspace;
    std::optional<std::uint64_t> seed; // without one the build draws from std::random_device
    int workerThreads = 0;             // pages rendered at once; 0: one per core
};

struct SkippedPage {
    QString article; // full path of the article whose page is missing
    QString reason;
};

struct ReplacedPage {
    QString fileName;
    QString article;         // the article whose page stands in the site
    QString replacedArticle; // the article whose page it replaced
};

struct BuildReport {
    enum class Outcome { Built, Refused, Failed };

    Outcome outcome = Outcome::Failed;
    QString messageTitle; // the message the user sees at the end, with its title
    QString message;
    QString siteFolder;   // where the site is (or would have been) built
    int pagesWritten = 0; // page files in the site
    QList<SkippedPage> skipped;
    QList<ReplacedPage> replaced;
    QStringList notFeatured;      // this build's articles in no slot, file names in list order
    QStringList notFeaturedPaths; // the same as full paths: the pool of "More Articles" links
};

// Builds the site of a workspace into <output folder>/template<variation>. It refuses an
// incomplete slot set, a missing background, a variation that is no plain folder name, a missing
// template and rewriting without readable rules before anything on disk is touched. The site is built in a
// staging folder beside the old one and takes its place only when the build has run, so a failed build leaves
// the previous site as it was. Runs on any thread; everything it reads is in the request.
class SiteBuilder final {
public:
    struct Observer {
        // Pages done, from the build's thread: at most every 50 ms, and always once all are done.
        std::function<void(int done, int total)> progress;
        std::function<void(const QString&)> captionChanged; // the wait caption while rewriting
    };

    // `rewriter` rewrites the bodies when the workspace asks for rewriting. A build that asks for
    // rewriting without a rewriter, or with `rewriterUnavailable` saying why its rules could not be
    // read, is refused: it never silently builds without rewriting.
    explicit SiteBuilder(const ArticleRewriter* rewriter = nullptr, QString rewriterUnavailable = {})
        : m_rewriter(rewriter), m_rewriterUnavailable(std::move(rewriterUnavailable))
    {
    }

    BuildReport build(const BuildRequest& request, const Observer& observer = {}) const;

private:
    const ArticleRewriter* m_rewriter;
    QString m_rewriterUnavailable;
};

// The refusal of a build whose five slots are not all filled, or none.
std::optional<BuildReport> incompleteSlotsRefusal(const BuildInput& input);

// Where the site of a variation stands: <output folder>/template<variation> and its main page. `valid` is
// false for a variation that is no plain folder name (then nothing is there).
struct SiteLocation {
    QString folder;
    QString index;
    bool valid = false;

    bool isBuilt() const;
};
SiteLocation siteLocationOf(const QString& outputFolder, const QString& variation);

} // namespace morvane
