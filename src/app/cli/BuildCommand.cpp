/*
 * Runs the build and demo commands of the command line. Each registers the shared CommonOptions
 * plus its own options, parses them with parse(), and puts together a BuildInput. It then hands
 * that input to build(). build() applies the variation, rewrite and seed options and picks the
 * output folder. It can save a project, runs BuildController::buildNow, and turns the outcome into
 * an exit code and stderr/stdout text. Every option must be added to the parser before parse()
 * runs. The text options are applied after the base input is chosen, so they override it.
 */
#include "app/cli/BuildCommand.h"

#include "app/cli/CliSupport.h"
#include "model/DemoData.h"
#include "model/SiteProject.h"
#include "site/BuildController.h"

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
    // One command-line option tied to the SiteSettings field it sets. The `texts` table drives
    // both adding the options and applying them.
    struct TextOption {
        QCommandLineOption option;
        // A pointer to a member: applyTexts writes the option's value through settings.*field.
        QString SiteSettings::*field;
    };

    QCommandLineOption appFolder{
        u"app-folder"_s,
        u"One writable folder holding the program data and the sites, which go into DIR/output "
        u"(default: the installed program data and the user's data folder)."_s,
        u"DIR"_s};
    QCommandLineOption output{u"output"_s,
                              u"Folder the sites go into, as OUTPUT/template<V> (default: the output folder "
                              u"of the user's data folder, or of --app-folder)."_s,
                              u"OUTPUT"_s};
    QCommandLineOption variation{u"variation"_s, u"Template variation (default: 1)."_s, u"V"_s};
    QCommandLineOption rewrite{u"rewrite"_s, u"Rewrite every article body with the rule database."_s};
    QCommandLineOption seed = seedOption(u"Seed of the random choices, for a reproducible site."_s);
    QCommandLineOption saveProject{
        u"save-project"_s, u"Save the options of this run as a site project (NAME.morvane)."_s, u"FILE"_s};
    // Adding a text option only takes a new entry here. addTo and applyTexts pick it up from this
    // table.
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
        parser.addOptions({appFolder, output, variation, rewrite, seed, saveProject});
        for (const TextOption& text : texts)
            parser.addOption(text.option);
    }

    // The folders of this run.
    AppFolders folders(const QCommandLineParser& parser) const
    {
        // An option that was not given yields an empty string here, which appFolders receives as
        // it is.
        return appFolders({parser.value(appFolder), parser.value(output)});
    }

    // The texts given on the command line, over those `settings` hold.
    void applyTexts(const QCommandLineParser& parser, SiteSettings& settings) const
    {
        for (const TextOption& text : texts) {
            // Only options actually given override. An explicit empty value, such as --footer "",
            // still clears the field.
            if (parser.isSet(text.option))
                settings.*text.field = parser.value(text.option);
        }
    }
};

// Parses the command's arguments; on failure or --help the exit code to return.
std::optional<int> parse(QCommandLineParser& parser, const QStringList& arguments)
{
    // Makes -rewrite behave like --rewrite.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    // parse() rather than process(), so an error returns an exit code instead of ending the
    // process.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        printOut(parser.helpText());
        return kExitOk;
    }
    // No command takes positional arguments, so the first one is reported.
    if (!parser.positionalArguments().isEmpty())
        return usageError(u"Unexpected argument \""_s + parser.positionalArguments().first() + u"\"."_s);
    return std::nullopt;
}

// Builds the input and reports as the command-line contract says: the site folder alone on
// stdout, the report on stderr. `project` holds what the options do not give (the seed, the output
// folder) when the run builds a project, `projectFile`; with --save-project the run's options are
// saved over it first. --output goes over the project's output folder.
int build(AppFolders folders, BuildInput input, const QCommandLineParser& parser, const CommonOptions& common,
          SiteProject project = {}, const QString& projectFile = {})
{
    if (parser.isSet(common.variation))
        input.settings.variation = parser.value(common.variation);
    // --rewrite can only switch rewriting on. A project that rewrites keeps rewriting without the
    // flag.
    input.settings.rewriteArticles = input.settings.rewriteArticles || parser.isSet(common.rewrite);
    std::optional<std::uint64_t> seed;
    if (!readSeed(parser, common.seed, seed))
        return kExitFailure;
    // The seed from the command line wins. Otherwise the project's seed is used, or, for demo and
    // plain builds, the seed of a default-constructed SiteProject.
    if (!seed)
        seed = project.seed;
    // A project's own output folder is used only when --output is absent.
    if (!projectFile.isEmpty() && !parser.isSet(common.output))
        folders.output = project.outputFolderFor(projectFile);
    // Saving happens before building, so the project is written even if the build then fails. It
    // records the input with --variation and --rewrite already applied.
    if (parser.isSet(common.saveProject)) {
        project.input = input;
        project.seed = seed;
        QString error;
        if (!project.save(parser.value(common.saveProject), &error)) {
            printErr(error);
            return kExitFailure;
        }
    }
    // `input` is moved from and must not be used after this line.
    const BuildReport report = BuildController::buildNow(folders, std::move(input), seed);
    // Refused and Failed print only their message on stderr, exit with different codes and write
    // nothing to stdout.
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
    // The counts and lists go to stderr, so that stdout holds only the site folder.
    printErr(u"Pages written: "_s + QString::number(report.pagesWritten));
    printErr(u"Pages skipped: "_s + QString::number(report.skipped.size()));
    for (const SkippedPage& page : report.skipped)
        printErr(u"  "_s + QDir::toNativeSeparators(page.article) + u": "_s + page.reason);
    printErr(u"Pages replaced by a page of the same file name: "_s + QString::number(report.replaced.size()));
    for (const ReplacedPage& page : report.replaced)
        printErr(u"  "_s + page.fileName + u": \""_s + QDir::toNativeSeparators(page.article) +
                 u"\" replaced \""_s + QDir::toNativeSeparators(page.replacedArticle) + u'"');
    QString error;
    // The folder is printed as an absolute path with native separators. If writing it fails, the
    // run exits with a failure even though the site exists.
    if (!printOut(QDir::toNativeSeparators(QFileInfo(report.siteFolder).absoluteFilePath()), &error)) {
        printErr(u"The site was built, but its folder cannot be written to standard output: "_s + error);
        return kExitFailure;
    }
    return kExitOk;
}

// NAME is a file of the articles folder, or a path to an article elsewhere.
bool fillSlot(BuildInput& input, int slot, const QString& name)
{
    // A name with a slash or the native separator counts as a path. For example, "notes/a.txt" is
    // resolved against the working directory, while "a.txt" is looked up in the articles folder.
    const bool isPath = name.contains(u'/') || name.contains(QDir::separator());
    const QFileInfo file(isPath ? name : input.articles.pathOf(name));
    if (!file.isFile()) {
        printErr(u"The article \""_s + name + u"\" cannot be found."_s);
        return false;
    }
    // The slot stores the file name and its folder separately. For a path, the folder is the
    // file's absolute folder.
    input.slots.fillSlot(slot, file.fileName(), isPath ? file.absolutePath() : input.articles.folder());
    return true;
}

} // namespace

// Loads a project or starts from the defaults, then applies --articles, the texts, --background,
// --main and --featured on top, in that order. Any missing file or bad argument stops the run
// before anything is built.
int runBuild(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Builds a site from a folder of articles into OUTPUT/template<V>, or a site project into its "
        u"output folder."_s);
    CommonOptions common;
    common.addTo(parser);
    const QCommandLineOption project{
        u"project"_s, u"Build a site project; the other options override its values for this build."_s,
        u"FILE"_s};
    const QCommandLineOption articles{u"articles"_s,
                                      u"Folder of .txt articles (required without --project)."_s, u"DIR"_s};
    const QCommandLineOption main{u"main"_s, u"The main article: a file of the articles folder or a path."_s,
                                  u"NAME"_s};
    const QCommandLineOption featured{
        u"featured"_s, u"A featured article; give it four times, for slots 1 to 4."_s, u"NAME"_s};
    const QCommandLineOption background{
        u"background"_s, u"Background image (default: the first shipped .jpg of appimages)."_s, u"FILE"_s};
    // These options must be added before parse() so that they are recognised and listed in --help.
    parser.addOptions({project, articles, main, featured, background});
    if (const std::optional<int> exit = parse(parser, arguments))
        return *exit;

    // A project that cannot be opened stops the run before anything is built.
    SiteProject site;
    const QString projectFile = parser.value(project);
    if (parser.isSet(project)) {
        QString error;
        // An unreadable project gives the refused exit code, not a usage error.
        if (!SiteProject::load(projectFile, site, &error)) {
            printErr(error);
            return kExitRefused;
        }
    } else if (!parser.isSet(articles)) {
        return usageError(u"--articles DIR or --project FILE is required."_s);
    }
    const QString articleFolder = parser.value(articles);
    // The folder is checked only when it is given. A project's own articles folder is not checked
    // here.
    if (parser.isSet(articles) && !QFileInfo(articleFolder).isDir())
        return usageError(u"The articles folder \""_s + articleFolder + u"\" does not exist."_s);
    const QStringList featuredNames = parser.values(featured);
    // Fewer than four featured names leave the remaining slots as the project or the defaults have
    // them.
    if (featuredNames.size() > 4)
        return usageError(u"--featured can be given at most four times."_s);

    const AppFolders folders = common.folders(parser);
    // Without a project, the defaults come from the program data folder and the articles folder is
    // left empty until --articles fills it.
    BuildInput input =
        parser.isSet(project)
            ? site.input
            : BuildInput{FeaturedSlots(), SiteSettings::defaults(folders.programData), ArticleFolder()};
    // Stored as an absolute path, so relative names given on the command line keep working.
    if (parser.isSet(articles))
        input.articles = ArticleFolder(QDir(articleFolder).absolutePath());
    common.applyTexts(parser, input.settings);
    // Only split into folder and file name; whether the image exists is not checked here.
    if (parser.isSet(background)) {
        const QFileInfo image(parser.value(background));
        input.settings.backgroundFolder = image.absolutePath();
        input.settings.backgroundFile = image.fileName();
    }
    // The main article goes into slot 0 and featured names into slots 1 to 4 in the order given.
    // The first one not found ends the run.
    if (parser.isSet(main) && !fillSlot(input, 0, parser.value(main)))
        return kExitFailure;
    for (int n = 0; n < featuredNames.size(); ++n) {
        if (!fillSlot(input, n + 1, featuredNames.at(n)))
            return kExitFailure;
    }
    return build(folders, std::move(input), parser, common, std::move(site), projectFile);
}

// Builds the demo site. There is no project, so the seed comes only from --seed or a default
// SiteProject.
int runDemo(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Builds the demo site from the shipped demo data into OUTPUT/template<V>."_s);
    CommonOptions common;
    common.addTo(parser);
    if (const std::optional<int> exit = parse(parser, arguments))
        return *exit;

    const AppFolders folders = common.folders(parser);
    // The program data folder serves as the articles folder, and its defaults are set before
    // loadDemoData overrides them.
    BuildInput input{FeaturedSlots(), SiteSettings::defaults(folders.programData),
                     ArticleFolder(folders.programData)};
    loadDemoData(folders.programData, input);
    // Applied after the demo data, so command-line texts replace the sample site's texts.
    common.applyTexts(parser, input.settings);
    return build(folders, std::move(input), parser, common);
}

} // namespace morvane::cli
