#include "app/cli/BuildCommand.h"

#include "app/cli/CliSupport.h"
#include "model/DemoData.h"
#include "rewriter/CheckedRewriter.h"
#include "site/SiteBuilder.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace morvane::cli {
namespace {

// The options of both build and demo: where to build, how, and the site's texts, which override
// the defaults (build) or the sample site's texts (demo).
struct CommonOptions {
    struct TextOption {
        QCommandLineOption option;
        QString SiteSettings::*field;
    };

    QCommandLineOption appFolder{u"app-folder"_s,
                                 u"Application folder (default: the folder of this program)."_s, u"DIR"_s};
    QCommandLineOption variation{u"variation"_s, u"Template variation (default: 1)."_s, u"V"_s};
    QCommandLineOption rewrite{u"rewrite"_s, u"Rewrite every article body with the rule database."_s};
    QCommandLineOption seed{u"seed"_s, u"Seed of the random choices, for a reproducible site."_s, u"N"_s};
    const std::vector<TextOption> texts = {
        {{u"site-name"_s, u"Site name."_s, u"T"_s}, &SiteSettings::siteName},
        {{u"headline"_s, u"Site headline."_s, u"T"_s}, &SiteSettings::siteHeadline},
        {{u"description"_s, u"Site description."_s, u"T"_s}, &SiteSettings::siteDescription},
        {{u"footer"_s, u"Footer text."_s, u"T"_s}, &SiteSettings::footer},
        {{u"featured-text"_s, u"The \"Featured Articles\" text."_s, u"T"_s}, &SiteSettings::relatedArticles},
        {{u"read-more"_s, u"The \"Read More\" text."_s, u"T"_s}, &SiteSettings::readMore},
        {{u"more-articles"_s, u"The \"More Articles\" heading."_s, u"T"_s}, &SiteSettings::moreArticles},
        {{u"ad-title"_s, u"Ad title."_s, u"T"_s}, &SiteSettings::adTitle},
        {{u"ad-description"_s, u"Ad description."_s, u"T"_s}, &SiteSettings::adDescription},
        {{u"button-text"_s, u"Ad button text."_s, u"T"_s}, &SiteSettings::buttonText},
        {{u"button-url"_s, u"Ad button link."_s, u"T"_s}, &SiteSettings::buttonUrl},
        {{u"video-id"_s, u"Video id (without one, the templates without video are used)."_s, u"T"_s},
         &SiteSettings::videoId},
        {{u"site-url"_s,
          u"The site's address, such as https://example.com/ (optional): pages name their canonical "
          u"address and sitemap.xml and robots.txt are written."_s,
          u"URL"_s},
         &SiteSettings::siteUrl},
    };

    void addTo(QCommandLineParser& parser) const
    {
        parser.addOptions({appFolder, variation, rewrite, seed});
        for (const TextOption& text : texts)
            parser.addOption(text.option);
    }

    // The texts given on the command line, over those `settings` hold.
    void applyTexts(const QCommandLineParser& parser, SiteSettings& settings) const
    {
        for (const TextOption& text : texts) {
            if (parser.isSet(text.option))
                settings.*text.field = parser.value(text.option);
        }
    }
};

// Parses the command's arguments; on failure or --help the exit code to return.
std::optional<int> parse(QCommandLineParser& parser, const QStringList& arguments)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        printOut(parser.helpText());
        return kExitOk;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(u"Unexpected argument \""_s + parser.positionalArguments().first() + u"\"."_s);
    return std::nullopt;
}

// Builds the workspace and reports as the command-line contract says: the site folder alone on
// stdout, the report on stderr.
int build(const QString& appFolder, BuildInput workspace, const QCommandLineParser& parser,
          const CommonOptions& common)
{
    if (parser.isSet(common.variation))
        workspace.settings.variation = parser.value(common.variation);
    workspace.settings.rewriteArticles = parser.isSet(common.rewrite);
    BuildRequest request{appFolder, std::move(workspace), std::nullopt};
    if (parser.isSet(common.seed)) {
        request.seed = parseSeed(parser.value(common.seed));
        if (!request.seed)
            return usageError(u"--seed needs a whole number from 0 to 18446744073709551615."_s);
    }

    std::unique_ptr<CheckedRewriter> rewriter;
    QString rulesError;
    if (request.workspace.settings.rewriteArticles)
        rewriter = std::make_unique<CheckedRewriter>(
            std::make_shared<const RuleDatabase>(RuleDatabase::loadRules(appFolder, &rulesError)),
            LanguageModel::locate(appFolder));
    const BuildReport report = SiteBuilder(rewriter.get(), rulesError).build(request);
    switch (report.outcome) {
    case BuildReport::Outcome::Refused:
        printErr(report.message);
        return kExitRefused;
    case BuildReport::Outcome::Failed:
        printErr(report.message);
        return kExitFailure;
    case BuildReport::Outcome::Built:
        break;
    }
    printErr(u"Pages written: "_s + QString::number(report.pagesWritten));
    printErr(u"Pages skipped: "_s + QString::number(report.skipped.size()));
    for (const SkippedPage& page : report.skipped)
        printErr(u"  "_s + QDir::toNativeSeparators(page.article) + u": "_s + page.reason);
    printErr(u"Pages replaced by a page of the same file name: "_s + QString::number(report.replaced.size()));
    for (const ReplacedPage& page : report.replaced)
        printErr(u"  "_s + page.fileName + u": \""_s + QDir::toNativeSeparators(page.article) +
                 u"\" replaced \""_s + QDir::toNativeSeparators(page.replacedArticle) + u'"');
    QString error;
    if (!printOut(QDir::toNativeSeparators(QFileInfo(report.siteFolder).absoluteFilePath()), &error)) {
        printErr(u"The site was built, but its folder cannot be written to standard output: "_s + error);
        return kExitFailure;
    }
    return kExitOk;
}

// NAME is a file of the articles folder, or a path to an article elsewhere.
bool fillSlot(BuildInput& workspace, int slot, const QString& name)
{
    const bool isPath = name.contains(u'/') || name.contains(QDir::separator());
    const QFileInfo file(isPath ? name : workspace.articles.pathOf(name));
    if (!file.isFile()) {
        printErr(u"The article \""_s + name + u"\" cannot be found."_s);
        return false;
    }
    workspace.slots.fillSlot(slot, file.fileName(),
                             isPath ? file.absolutePath() : workspace.articles.folder());
    return true;
}

} // namespace

int runBuild(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Builds a site from a folder of articles into APPFOLDER/output/template<V>."_s);
    CommonOptions common;
    common.addTo(parser);
    const QCommandLineOption articles{u"articles"_s, u"Folder of .txt articles (required)."_s, u"DIR"_s};
    const QCommandLineOption main{u"main"_s, u"The main article: a file of the articles folder or a path."_s,
                                  u"NAME"_s};
    const QCommandLineOption featured{
        u"featured"_s, u"A featured article; give it four times, for slots 1 to 4."_s, u"NAME"_s};
    const QCommandLineOption background{
        u"background"_s, u"Background image (default: the first .jpg of APPFOLDER/appimages)."_s, u"FILE"_s};
    parser.addOptions({articles, main, featured, background});
    if (const std::optional<int> exit = parse(parser, arguments))
        return *exit;

    if (!parser.isSet(articles))
        return usageError(u"--articles DIR is required."_s);
    const QString articleFolder = parser.value(articles);
    if (!QFileInfo(articleFolder).isDir())
        return usageError(u"The articles folder \""_s + articleFolder + u"\" does not exist."_s);
    const QStringList featuredNames = parser.values(featured);
    if (featuredNames.size() > 4)
        return usageError(u"--featured can be given at most four times."_s);

    const QString appFolder = applicationFolder(parser.value(common.appFolder));
    BuildInput workspace{FeaturedSlots(), SiteSettings::defaults(appFolder),
                         ArticleFolder(QDir(articleFolder).absolutePath())};
    common.applyTexts(parser, workspace.settings);
    if (parser.isSet(background)) {
        const QFileInfo image(parser.value(background));
        workspace.settings.backgroundFolder = image.absolutePath();
        workspace.settings.backgroundFile = image.fileName();
    }
    if (parser.isSet(main) && !fillSlot(workspace, 0, parser.value(main)))
        return kExitFailure;
    for (int n = 0; n < featuredNames.size(); ++n) {
        if (!fillSlot(workspace, n + 1, featuredNames.at(n)))
            return kExitFailure;
    }
    return build(appFolder, std::move(workspace), parser, common);
}

int runDemo(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Builds the demo site from the application folder's demo data."_s);
    CommonOptions common;
    common.addTo(parser);
    if (const std::optional<int> exit = parse(parser, arguments))
        return *exit;

    const QString appFolder = applicationFolder(parser.value(common.appFolder));
    BuildInput workspace{FeaturedSlots(), SiteSettings::defaults(appFolder), ArticleFolder(appFolder)};
    loadDemoData(appFolder, workspace);
    common.applyTexts(parser, workspace.settings);
    return build(appFolder, std::move(workspace), parser, common);
}

} // namespace morvane::cli
