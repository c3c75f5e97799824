/*
 * Runs the built morvane-cli program as a child process and checks its exit code, standard output
 * and standard error for the demo, build, rewrite, transcript and titles commands. Each test
 * prepares its own application folder through test::AppFixture or a QTemporaryDir, so runs share
 * no files. runCli starts the program with optional standard input, an optional file for standard
 * output and an environment, and waits up to a minute. Pages the program writes are read back
 * through test::probeValues into a map of named values. Transcript tests aim the program at a
 * local test::TimedTextServer through --base-url and then compare the requests it recorded.
 */
#include "platform/TextFile.h"
#include "rewriter/SpintaxOf.h"
#include "support/TestSupport.h"
#include "support/TimedTextServer.h"
#include "video/VideoTexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// Their order matters: buildArguments makes the first the main article and the other four the
// featured ones, and the demo's expected title comes from the first.
const QStringList kDemoArticles = {u"can kids get depressed.txt"_s, u"dangers of depression.txt"_s,
                                   u"depression explained.txt"_s, u"depression fighting foods.txt"_s,
                                   u"signs and symptoms.txt"_s};

// exitCode stays -1 when the program did not finish within the minute or ended by a crash; after a
// timeout, out and err are empty too.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Standard input is written in full and then closed, so a command reading it sees end of input
// instead of waiting until the timeout. With outputFile set, standard output goes to that file and
// out stays empty. MORVANE_APP_DIR comes from the build and names the folder holding the program.
Run runCli(const QStringList& arguments, const QByteArray& input = {}, const QString& outputFile = {},
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(MORVANE_APP_DIR "/morvane-cli"), arguments);
    process.write(input);
    process.closeWriteChannel();
    // A timeout returns a default Run, and its -1 matches none of the exit codes the tests expect.
    if (!process.waitForFinished(60000))
        return {};
    // A crash keeps whatever output was captured but reports -1, so it is never mistaken for exit
    // code 0.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT

private:
    // An application folder holding the demo articles and two further ones.
    static void addDemoData(test::AppFixture& fixture)
    {
        // Seven articles in all, each with the first line "Title", so any title the tests expect
        // to differ from that has to come from the file name.
        for (const QString& name : kDemoArticles + QStringList{u"more one.txt"_s, u"more two.txt"_s})
            fixture.addArticle(name, "Title\n\nFirst sentence. Second one.\n", u"apparticles"_s);
        // Gives the demo a background: demo_buildsAndPrintsTheSiteFolder expects these bytes in
        // the site's bg.jpg, and noBackgroundAnywhere_isRefused deletes this folder to leave none.
        test::writeFile(fixture.path(u"appimages/Image288.jpg"_s), "demo image");
    }

    // A track list with a Russian track, which is never listed.
    static QByteArray tracks()
    {
        // With ru skipped, en is the first listed track, which is the one
        // transcript_fetchesTheFirstListedTrack expects to be fetched.
        return test::TimedTextServer::trackListXml(
            {{u"ru"_s, u"Русский"_s}, {u"en"_s, u"English"_s}, {u"pt-BR"_s, u"Português (Brasil)"_s}});
    }

    // `morvane-cli transcript` asking the given server.
    static QStringList transcript(const test::TimedTextServer& server, const QStringList& arguments)
    {
        // Putting --base-url first sends every request of these runs to the local server rather
        // than the public caption service.
        return QStringList{u"transcript"_s, u"--base-url"_s, server.base().toString()} + arguments;
    }

    // A complete build run: the first demo article as main, the other four as featured, and seed 4
    // so that repeated runs give the same site; exitCodes edits this list one option at a time.
    static QStringList buildArguments(const test::AppFixture& fixture)
    {
        QStringList arguments{
            u"build"_s,  u"--app-folder"_s,  fixture.app(), u"--articles"_s, fixture.path(u"apparticles"_s),
            u"--main"_s, kDemoArticles.at(0)};
        // n runs from 1 to 4, adding one --featured pair for each article after the main one.
        for (int n = 1; n < 5; ++n)
            arguments += {u"--featured"_s, kDemoArticles.at(n)};
        return arguments + QStringList{u"--seed"_s, u"4"_s};
    }

private Q_SLOTS:
    // The demo prints only the site folder on standard output and its report on standard error;
    // the expected texts are the demo's own site settings.
    void demo_buildsAndPrintsTheSiteFolder()
    {
        test::AppFixture fixture;
        addDemoData(fixture);
        const Run run = runCli({u"demo"_s, u"--app-folder"_s, fixture.app(), u"--seed"_s, u"1"_s});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, fixture.path(u"output/template1"_s) + u'\n');
        QVERIFY2(run.err.contains(u"Pages written: 7"_s), qPrintable(run.err));
        const QMap<QString, QString> index = test::probeValues(
            QString::fromUtf8(test::readFile(fixture.path(u"output/template1/index.html"_s))));
        QCOMPARE(index.value(u"SITENAME"_s), u"Depression Fighters"_s);
        QCOMPARE(index.value(u"VIDEO"_s), u"yes"_s);
        // Comes from the file "can kids get depressed.txt", with each word capitalised.
        QCOMPARE(index.value(u"ARTICLE_TITLE"_s), u"Can Kids Get Depressed"_s);
        QCOMPARE(test::readFile(fixture.path(u"output/template1/assets/images/bg.jpg"_s)),
                 QByteArray("demo image"));
    }

    // Without --app-folder the shipped data of the build tree is read and the site goes into the
    // user's data folder; --output puts it elsewhere, with or without --app-folder.
    void demo_outputFolder_data()
    {
        // Each row chooses whether --app-folder and --output are given; site is the folder the
        // site should land in.
        QTest::addColumn<bool>("appFolder");
        QTest::addColumn<bool>("output");
        QTest::addColumn<QString>("site"); // relative to the test's home, or to the fixture ("app:")
        QTest::newRow("the user's data folder") << false << false << u"share/morvane/output/template1"_s;
        QTest::newRow("--output") << false << true << u"sites/template1"_s;
        QTest::newRow("--app-folder") << true << false << u"app:output/template1"_s;
        QTest::newRow("--app-folder and --output") << true << true << u"sites/template1"_s;
    }
    void demo_outputFolder()
    {
        QFETCH(bool, appFolder);
        QFETCH(bool, output);
        QFETCH(QString, site);
        test::AppFixture fixture;
        addDemoData(fixture);
        QTemporaryDir home;
        // HOME and XDG_DATA_HOME point into a temporary folder, so the user's data folder resolves
        // under home/share/morvane and the real one is never written.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, home.path());
        environment.insert(u"XDG_DATA_HOME"_s, QDir(home.path()).filePath(u"share"_s));
        QStringList arguments{u"demo"_s, u"--seed"_s, u"1"_s};
        if (appFolder)
            arguments << u"--app-folder"_s << fixture.app();
        if (output)
            arguments << u"--output"_s << QDir(home.path()).filePath(u"sites"_s);

        const Run run = runCli(arguments, {}, {}, environment);
        QCOMPARE(run.exitCode, 0);
        // For the row "--app-folder", "app:output/template1" becomes
        // fixture.path("output/template1"); the other rows join site to the temporary home.
        const QString expected =
            site.startsWith(u"app:"_s) ? fixture.path(site.mid(4)) : QDir(home.path()).filePath(site);
        QCOMPARE(run.out, expected + u'\n');
        QVERIFY(QFile::exists(QDir(expected).filePath(u"index.html"_s)));
        // The fixture is written only when it is the one folder for everything.
        QCOMPARE(QFile::exists(fixture.path(u"output"_s)), appFolder && !output);
        // The user's data folder is written only when neither option is given.
        QCOMPARE(QFile::exists(QDir(home.path()).filePath(u"share/morvane/output"_s)), !appFolder && !output);
    }

    // demo takes build's site-text options on top of its own data: --video-id with an empty value
    // turns the video off, and the headline, which is not given, stays the demo's.
    void demo_takesTheSiteTextsOfBuild()
    {
        test::AppFixture fixture;
        addDemoData(fixture);
        const Run run = runCli({u"demo"_s, u"--app-folder"_s, fixture.app(), u"--button-url"_s,
                                u"https://example.com/offer"_s, u"--site-url"_s, u"https://example.com"_s,
                                u"--video-id"_s, QString(), u"--site-name"_s, u"Own Name"_s});
        QCOMPARE(run.exitCode, 0);
        const QString site = run.out.trimmed();
        const QMap<QString, QString> index =
            test::probeValues(QString::fromUtf8(test::readFile(site + u"/index.html"_s)));
        QCOMPARE(index.value(u"ADCTA_URL"_s), u"https://example.com/offer"_s);
        QCOMPARE(index.value(u"SITENAME"_s), u"Own Name"_s);
        QCOMPARE(index.value(u"SITEHEADLINE"_s), u"Depression Fighters - Get Rid of Depression"_s);
        QCOMPARE(index.value(u"VIDEO"_s), u"no"_s);
        // The site address, given without a trailing slash, comes back with one.
        QCOMPARE(index.value(u"PAGE_URL"_s), u"https://example.com/"_s);
        QVERIFY(QFile::exists(site + u"/sitemap.xml"_s) && QFile::exists(site + u"/robots.txt"_s));

        // An address without a scheme is refused with exit 2 before anything is built, so standard
        // output stays empty.
        const Run refused =
            runCli({u"demo"_s, u"--app-folder"_s, fixture.app(), u"--site-url"_s, u"www.example.com"_s});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.startsWith(u"The site address \"www.example.com\" cannot be used"_s),
                 qPrintable(refused.err));
        QVERIFY(refused.out.isEmpty());
    }

    void build_takesTextsAndPathsFromOptions()
    {
        test::AppFixture fixture;
        addDemoData(fixture);
        const QString elsewhere = fixture.addArticle(u"outside.txt"_s, "Outside.", u"elsewhere"_s);
        QStringList arguments = buildArguments(fixture);
        // Swaps the last featured article, "signs and symptoms.txt", for a file outside the
        // articles folder; its title "Outside" then fills featured slot 4.
        arguments[arguments.indexOf(kDemoArticles.at(4))] = elsewhere;
        arguments +=
            {u"--site-name"_s, u"My Site"_s, u"--featured-text"_s, u"Top Reads"_s,
             u"--video-id"_s,  u"xyz"_s,     u"--background"_s,    fixture.path(u"appimages/Image288.jpg"_s)};
        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 0);
        // A single newline: the site folder is the only line on standard output.
        QCOMPARE(run.out.count(u'\n'), 1);
        const QString site = run.out.trimmed();
        const QMap<QString, QString> index =
            test::probeValues(QString::fromUtf8(test::readFile(site + u"/index.html"_s)));
        QCOMPARE(index.value(u"SITENAME"_s), u"My Site"_s);
        QCOMPARE(index.value(u"ARTICLES_HEADLINE"_s), u"Top Reads"_s);
        QCOMPARE(index.value(u"ADTUBEID"_s), u"xyz"_s);
        QCOMPARE(index.value(u"ARTICLETITLE_4"_s), u"Outside"_s);
        QVERIFY(QFile::exists(site + u"/outside.html"_s));
        // The article of the list that shares slot 4's file name is not built a second time.
        QVERIFY(QFile::exists(site + u"/signs-and-symptoms.html"_s));
    }

    // A row whose change starts with "--" appends those arguments to buildArguments; a row
    // starting with a single "-" names an option whose last pair is dropped. The first seven rows
    // expect exit 2, the last four exit 1.
    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("change"); // option to drop ("-x") or arguments to append
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Dropping the last --featured pair leaves three featured articles, which counts as too
        // few.
        QTest::newRow("three featured")
            << QStringList{u"-featured"_s} << 2 << u"You need to select more articles for your site."_s;
        QTest::newRow("no main") << QStringList{u"-main"_s} << 2
                                 << u"You need to select more articles for your site."_s;
        QTest::newRow("bad variation")
            << QStringList{u"--variation"_s, u"../x"_s} << 2 << u"template variation"_s;
        // Variation 9 asks for a template9 folder that the fixture does not have.
        QTest::newRow("missing template") << QStringList{u"--variation"_s, u"9"_s} << 2 << u"template9"_s;
        QTest::newRow("missing background")
            << QStringList{u"--background"_s, u"/no/such.jpg"_s} << 2 << u"/no/such.jpg"_s;
        QTest::newRow("rewrite without rule file")
            << QStringList{u"--rewrite"_s} << 2 << u"the rule file cannot be read"_s;
        QTest::newRow("relative site address")
            << QStringList{u"--site-url"_s, u"/blog/"_s} << 2 << u"The site address \"/blog/\""_s;
        QTest::newRow("no articles option") << QStringList{u"-articles"_s} << 1 << u"--articles"_s;
        QTest::newRow("unknown option") << QStringList{u"--colour"_s} << 1 << u"colour"_s;
        QTest::newRow("article not found") << QStringList{u"--main"_s, u"nope.txt"_s} << 1 << u"nope.txt"_s;
        QTest::newRow("bad seed") << QStringList{u"--seed"_s, u"-3"_s} << 1 << u"--seed"_s;
    }
    void exitCodes()
    {
        QFETCH(QStringList, change);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        test::AppFixture fixture;
        addDemoData(fixture);
        QStringList arguments = buildArguments(fixture);
        if (change.first().startsWith(u"--")) {
            arguments += change;
        } else {
            // For the change "-featured", "-" + "-featured" gives "--featured"; lastIndexOf finds
            // its last occurrence, and remove(at, 2) drops the option together with its value.
            const qsizetype at = arguments.lastIndexOf(u"-"_s + change.first());
            arguments.remove(at, 2);
        }
        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // A refused or failed run must leave no index page behind.
        QVERIFY(!QFile::exists(fixture.path(u"output/template1/index.html"_s)));
    }

    // Saves a project while building, builds from it, then builds from it again with options that
    // override it for one run.
    void project_savedRunBuildsIntoItsFolder_andOptionsOverrideOnce()
    {
        test::AppFixture fixture;
        addDemoData(fixture);
        QVERIFY(QDir().mkpath(fixture.path(u"sites"_s)));
        const QString project = fixture.path(u"sites/garden.morvane"_s);
        const Run saved = runCli(buildArguments(fixture) + QStringList{u"--site-name"_s, u"Saved Name"_s,
                                                                       u"--save-project"_s, project});
        QCOMPARE(saved.exitCode, 0);
        // The saving run still builds into the application folder's output.
        QCOMPARE(saved.out, fixture.path(u"output/template1"_s) + u'\n');
        const QByteArray file = test::readFile(project);
        QVERIFY2(file.contains("\"format\": \"1.0\""), file.constData());

        const Run built = runCli({u"build"_s, u"--app-folder"_s, fixture.app(), u"--project"_s, project});
        QCOMPARE(built.exitCode, 0);
        // A project build goes next to the project file, into its base name plus "-site":
        // sites/garden.morvane gives sites/garden-site/template1.
        QCOMPARE(built.out, fixture.path(u"sites/garden-site/template1"_s) + u'\n');
        const QString index = fixture.path(u"sites/garden-site/template1/index.html"_s);
        QMap<QString, QString> values = test::probeValues(QString::fromUtf8(test::readFile(index)));
        QCOMPARE(values.value(u"SITENAME"_s), u"Saved Name"_s);
        QCOMPARE(values.value(u"ARTICLE_TITLE"_s), u"Can Kids Get Depressed"_s);
        // The saved seed makes the project's build the same as the saving run's.
        QCOMPARE(test::readFile(index), test::readFile(fixture.path(u"output/template1/index.html"_s)));

        const Run overridden =
            runCli({u"build"_s, u"--app-folder"_s, fixture.app(), u"--project"_s, project, u"--site-name"_s,
                    u"Other"_s, u"--main"_s, u"more one.txt"_s, u"--variation"_s, u"2"_s});
        QCOMPARE(overridden.exitCode, 2); // no template set 2: the override reached the build
        QVERIFY2(overridden.err.contains(u"template2"_s), qPrintable(overridden.err));
        // This run drops --variation and keeps the other overrides, so it builds with the saved
        // variation into the same index page.
        const Run other = runCli({u"build"_s, u"--app-folder"_s, fixture.app(), u"--project"_s, project,
                                  u"--site-name"_s, u"Other"_s, u"--main"_s, u"more one.txt"_s});
        QCOMPARE(other.exitCode, 0);
        values = test::probeValues(QString::fromUtf8(test::readFile(index)));
        QCOMPARE(values.value(u"SITENAME"_s), u"Other"_s);
        QCOMPARE(values.value(u"ARTICLE_TITLE"_s), u"More One"_s);
        QCOMPARE(test::readFile(project), file); // for that build only
    }

    // The rows cover a truncated file, a format number above the supported one, JSON without a
    // format field, and no file at all.
    void project_unusableFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("damaged") << QByteArray("{\"format\": \"1.0\",") << u"is damaged"_s;
        QTest::newRow("newer format") << QByteArray("{\"format\": \"3.1\"}") << u"by a newer version"_s;
        QTest::newRow("not a project") << QByteArray("{\"name\": \"x\"}") << u"is not a Morvane project"_s;
        QTest::newRow("missing") << QByteArray() << u"there is no such file"_s;
    }
    void project_unusableFileIsRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        test::AppFixture fixture;
        addDemoData(fixture);
        const QString project = fixture.path(u"site.morvane"_s);
        // The empty content of the "missing" row means no file is written.
        if (!content.isEmpty())
            test::writeFile(project, content);
        const Run run = runCli(buildArguments(fixture) + QStringList{u"--project"_s, project});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message) && run.err.contains(project), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // Neither the application output nor the project's own site folder may exist after a
        // refused project; site.morvane gives site-site.
        QVERIFY(!QFileInfo::exists(fixture.path(u"output"_s)) &&
                !QFileInfo::exists(fixture.path(u"site-site"_s)));
    }

    // Three demo projects with their own site names are saved one after another, then built at the
    // same time.
    void demo_saveProject_andThreeProjectsBuiltAtOnce()
    {
        test::AppFixture fixture;
        addDemoData(fixture);
        QStringList projects;
        for (const QString& name : {u"one"_s, u"two"_s, u"three"_s}) {
            projects.append(fixture.path(u"sites/"_s + name + u".morvane"_s));
            QVERIFY(QDir().mkpath(fixture.path(u"sites"_s)));
            const Run saved = runCli({u"demo"_s, u"--app-folder"_s, fixture.app(), u"--site-name"_s, name,
                                      u"--save-project"_s, projects.last()});
            QCOMPARE(saved.exitCode, 0);
        }
        // As `parallel morvane-cli build --project {} ::: sites/*.morvane` runs them.
        std::vector<std::unique_ptr<QProcess>> runs;
        // Every process is started before any is waited for, so the three builds run together;
        // QProcess is neither copyable nor movable, hence the unique_ptr.
        for (const QString& project : projects) {
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->start(QStringLiteral(MORVANE_APP_DIR "/morvane-cli"),
                               {u"build"_s, u"--app-folder"_s, fixture.app(), u"--project"_s, project});
        }
        for (std::size_t n = 0; n < runs.size(); ++n) {
            QProcess& run = *runs.at(n);
            QVERIFY(run.waitForFinished(60000));
            QCOMPARE(run.exitCode(), 0);
            // Expected folder: sites/two.morvane gives sites/two-site/template1.
            const QString site = QFileInfo(projects.at(qsizetype(n))).path() + u'/' +
                                 QFileInfo(projects.at(qsizetype(n))).completeBaseName() +
                                 u"-site/template1"_s;
            QCOMPARE(QString::fromUtf8(run.readAllStandardOutput()), site + u'\n');
            // Seven pages per site, the same count the demo reports.
            QCOMPARE(QDir(site).entryList({u"*.html"_s}, QDir::Files).size(), 7);
            const QMap<QString, QString> index =
                test::probeValues(QString::fromUtf8(test::readFile(site + u"/index.html"_s)));
            // Each saving run passed the project's base name as --site-name, so each site must
            // carry its own name even though the builds ran concurrently.
            QCOMPARE(index.value(u"SITENAME"_s), QFileInfo(projects.at(qsizetype(n))).completeBaseName());
            QVERIFY(QFile::exists(site + u"/assets/images/bg.jpg"_s));
        }
    }

    void noBackgroundAnywhere_isRefused()
    {
        test::AppFixture fixture;
        addDemoData(fixture);
        // With appimages gone, no background image exists anywhere, and the whole of standard
        // error is the one refusal line.
        QVERIFY(QDir(fixture.path(u"appimages"_s)).removeRecursively());
        const Run run = runCli(buildArguments(fixture));
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err, u"Please select a background.\n"_s);
    }

    void failedBuild_exitsWithOne()
    {
        test::AppFixture fixture;
        addDemoData(fixture);
        // A folder named like the page that "more one.txt" becomes is put inside template1, and
        // the build is expected to fail with exit 1 and no output line.
        QDir().mkpath(fixture.path(u"template1/more-one.html"_s));
        const Run run = runCli(buildArguments(fixture));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(u"The site could not be built: "_s), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    void build_rewriteWithAFolderForRules_isRefused()
    {
        test::AppFixture fixture;
        addDemoData(fixture);
        // A folder stands in place of rwdb.cfg; the message has to say both that the rule file
        // cannot be read and that it is a folder.
        QDir().mkpath(fixture.path(u"rwdb.cfg"_s));
        const Run run = runCli(buildArguments(fixture) + QStringList{u"--rewrite"_s});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(u"rule file cannot be read"_s) && run.err.contains(u"folder"_s),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(fixture.path(u"output/template1"_s)));
    }

    // A result that cannot be written is a failure, never exit 0.
    void unwritableStandardOutput_exitsWithOne_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("build") << u"build"_s;
        QTest::newRow("titles") << u"titles"_s;
    }
    // /dev/full accepts no data, so every write to it fails with "No space left on device", and
    // runCli sends standard output there. The keyword and pattern files serve the titles row only.
    void unwritableStandardOutput_exitsWithOne()
    {
        QFETCH(QString, command);
        if (!QFile::exists(u"/dev/full"_s))
            QSKIP("no /dev/full here");
        test::AppFixture fixture;
        addDemoData(fixture);
        test::writeFile(fixture.path(u"keywords.txt"_s), "sleep\nfood\n");
        test::writeFile(fixture.path(u"combine.lst"_s), "All About #KEYWORD#\n");
        const QStringList arguments =
            command == u"build"_s ? buildArguments(fixture)
                                  : QStringList{u"titles"_s, u"--keywords"_s, fixture.path(u"keywords.txt"_s),
                                                u"--patterns"_s, fixture.path(u"combine.lst"_s)};
        const Run run = runCli(arguments, {}, u"/dev/full"_s);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(u"No space left on device"_s), qPrintable(run.err));
    }

    // gone.txt is a symbolic link to a path that does not exist; the build still succeeds, counts
    // the page as skipped, and names its path once, indented by two spaces, with the reason.
    void build_skippedPageLineNamesThePathOnce()
    {
        test::AppFixture fixture;
        addDemoData(fixture);
        QVERIFY(QFile::link(fixture.path(u"nowhere"_s), fixture.path(u"apparticles/gone.txt"_s)));
        const Run run = runCli(buildArguments(fixture));
        QCOMPARE(run.exitCode, 0);
        const QString line =
            u"  "_s + fixture.path(u"apparticles/gone.txt"_s) + u": it is a link to nothing\n"_s;
        QVERIFY2(run.err.contains(u"Pages skipped: 1\n"_s + line), qPrintable(run.err));
    }

    // The rule file holds a comment line and one group of three words.
    void rewrite_writesSpintaxOrOneVariant()
    {
        QTemporaryDir dir;
        const QString rules = dir.filePath(u"rules.cfg"_s);
        const QString article = dir.filePath(u"article.txt"_s);
        test::writeFile(rules, "# sizes\n{big|large|huge}\n");
        test::writeFile(article, "I think a big house is a big, old thing.");

        // With --spintax, each "big" becomes a group of the other words of its group,
        // {large|huge}, both times.
        const Run spintax =
            runCli({u"rewrite"_s, u"--rules"_s, rules, u"--literal"_s, u"--spintax"_s, article});
        QCOMPARE(spintax.exitCode, 0);
        QCOMPARE(spintax.out, u"I think a {large|huge} house is a {large|huge}, old thing."_s);

        // Without --spintax one variant is written; the same seed 5 given twice must give the same
        // text, and no "big" or brace may remain.
        const Run spun =
            runCli({u"rewrite"_s, u"--rules"_s, rules, u"--seed"_s, u"5"_s}, "a big house, a big one");
        QCOMPARE(spun.exitCode, 0);
        QVERIFY2(spun.out.startsWith(u"a "_s) && !spun.out.contains(u"big"_s) && !spun.out.contains(u'{'),
                 qPrintable(spun.out));
        QCOMPARE(
            runCli({u"rewrite"_s, u"--rules"_s, rules, u"--seed"_s, u"5"_s}, "a big house, a big one").out,
            spun.out);

        // A rules file that does not exist is not an error: the input still goes through spinning,
        // so "{ }" becomes its one choice, a space, and "%%" also comes out as a space.
        const Run noRules =
            runCli({u"rewrite"_s, u"--rules"_s, dir.filePath(u"none.cfg"_s)}, "a big{ }house%%x");
        QCOMPARE(noRules.exitCode, 0);
        QCOMPARE(noRules.out, u"a big house x"_s);

        // An article file that cannot be read ends with exit 1 and its name on standard error.
        const Run missing = runCli({u"rewrite"_s, dir.filePath(u"missing.txt"_s)});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.err.contains(u"missing.txt"_s));
        QVERIFY(missing.out.isEmpty());
    }

    // --literal is the rule database's algorithm exactly, on a real article and the shipped rules;
    // without it, quotations keep their words.
    void rewrite_literalIsTheRuleAlgorithm()
    {
        // The expected text is made in this process by spintaxOf with the shipped rule file and
        // seed 7, the same inputs the run is given.
        const QString rules = QStringLiteral(MORVANE_SOURCE_DIR "/data/rwdb.cfg");
        QString article;
        QVERIFY(loadText(QStringLiteral(MORVANE_SOURCE_DIR "/data/apparticles/coping with loneliness.txt"),
                         article));
        QStringList lines;
        QVERIFY(loadLines(rules, lines));
        RandomEngine random(7);
        const QString expected = spintaxOf(article, RuleDatabase(lines), random);
        // Equality with the program's output means something only if the rules change the article.
        QVERIFY(expected.contains(u'{'));
        const Run literal =
            runCli({u"rewrite"_s, u"--rules"_s, rules, u"--literal"_s, u"--spintax"_s, u"--seed"_s, u"7"_s},
                   article.toUtf8());
        QCOMPARE(literal.exitCode, 0);
        QCOMPARE(literal.out, expected);

        QTemporaryDir dir;
        const QString bigRules = dir.filePath(u"rules.cfg"_s);
        test::writeFile(bigRules, "{big|large}\n");
        const QByteArray quoted = "a big house, \"a big one\"";
        // Without --literal the words inside quotation marks stay; with it they are replaced like
        // the rest.
        QCOMPARE(runCli({u"rewrite"_s, u"--rules"_s, bigRules, u"--spintax"_s}, quoted).out,
                 u"a {large} house, \"a big one\""_s);
        QCOMPARE(runCli({u"rewrite"_s, u"--rules"_s, bigRules, u"--spintax"_s, u"--literal"_s}, quoted).out,
                 u"a {large} house, \"a {large} one\""_s);

        // Without the model file the rewrite goes on without the fit check, and says so once.
        const Run noModel = runCli({u"rewrite"_s, u"--rules"_s, bigRules, u"--spintax"_s,
                                    u"--language-model"_s, dir.filePath(u"none.lm.bin"_s)},
                                   quoted + "\nA big one, a big one.");
        // The model file does not exist, yet both lines are rewritten, and the missing file is
        // named on standard error exactly once.
        QCOMPARE(noModel.exitCode, 0);
        QCOMPARE(noModel.out, u"a {large} house, \"a big one\"\nA {large} one, a {large} one."_s);
        QCOMPARE(noModel.err.count(u"none.lm.bin"_s), 1);
    }

    void unknownCommand_exitsWithOne()
    {
        // Unknown and missing commands both exit 1, while --help on a command exits 0 and lists
        // its options on standard output.
        const Run run = runCli({u"deploy"_s});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(u"Unknown command \"deploy\""_s));
        QCOMPARE(runCli({}).exitCode, 1);
        const Run help = runCli({u"build"_s, u"--help"_s});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains(u"--featured"_s));
    }

    // Lists en and pt-BR in the server's order, skipping ru, and makes exactly one request, the
    // list.
    void transcript_listPrintsTheLanguageEntries()
    {
        test::TimedTextServer server;
        server.setTrackList(u"abc"_s, {200, tracks()});
        const Run run = runCli(transcript(server, {u"--list"_s, u"https://www.youtube.com/watch?v=abc"_s}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, u"Video ID: abc. Language: English - en\n"
                          u"Video ID: abc. Language: Português (Brasil) - pt-BR\n"_s);
        QVERIFY(run.err.isEmpty());
        QCOMPARE(server.requests(), QStringList{u"/timedtext?type=list&v=abc"_s});
    }

    void transcript_fetchesTheFirstListedTrack()
    {
        test::TimedTextServer server;
        server.setTrackList(u"abc"_s, {200, tracks()});
        // &#39; in the track's text is decoded to an apostrophe, and the two captions come out as
        // paragraphs joined by a space and a blank CRLF line.
        server.setTrack(u"en"_s, u"abc"_s,
                        {200, test::TimedTextServer::trackXml({u"Hello there."_s, u"I&#39;m here."_s})});
        const Run run = runCli(transcript(server, {u"abc"_s}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, u"Hello there. \r\n\r\nI'm here.\n"_s);
        QCOMPARE(server.requests().last(), u"/timedtext?lang=en&v=abc"_s);
    }

    // When --lang is given, the list request is skipped; the short address form with a query
    // string still yields the id abc.
    void transcript_langFetchesWithoutListing()
    {
        test::TimedTextServer server;
        server.setTrack(u"pt-BR"_s, u"abc"_s, {200, test::TimedTextServer::trackXml({u"Olá."_s})});
        const Run run = runCli(transcript(server, {u"--lang"_s, u"pt-BR"_s, u"https://youtu.be/abc?si=x"_s}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, u"Olá.\n"_s);
        QCOMPARE(server.requests(), QStringList{u"/timedtext?lang=pt-BR&v=abc"_s});
    }

    // The server is set up in transcript_exitCodes: "none" has only a ru track, "broken" answers
    // 502, "silent" never answers, and "empty" has an en track with no text.
    void transcript_exitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        QTest::newRow("empty id") << QStringList{QString()} << 2 << videotexts::kEnterVideoId + u'\n';
        QTest::newRow("no id") << QStringList() << 2 << videotexts::kEnterVideoId + u'\n';
        // Both this address and an id containing a space are refused as invalid ids with exit 2.
        QTest::newRow("rejected id") << QStringList{u"https://example.com/watch?v=abc&t=3"_s} << 2
                                     << videotexts::kInvalidVideoId + u'\n';
        QTest::newRow("id with a space")
            << QStringList{u"ab c"_s} << 2 << videotexts::kInvalidVideoId + u'\n';
        QTest::newRow("no language") << QStringList{u"none"_s} << 3 << videotexts::kNoLanguages + u'\n';
        // A track without text is no transcript: the not-found text on stderr, nothing on stdout.
        QTest::newRow("track without text")
            << QStringList{u"--lang"_s, u"en"_s, u"empty"_s} << 3 << videotexts::kNotFound + u'\n';
        // What happened, in plain words; the connection message only when nothing could connect.
        QTest::newRow("http error") << QStringList{u"broken"_s} << 1
                                    << u"The caption service answered with an error (HTTP 502).\n"_s;
        // No track is set for xx, so the server answers 404 and the run exits 1.
        QTest::newRow("failed track") << QStringList{u"--lang"_s, u"xx"_s, u"abc"_s} << 1
                                      << u"The caption service answered with an error (HTTP 404).\n"_s;
        QTest::newRow("never answers") << QStringList{u"--timeout"_s, u"1"_s, u"silent"_s} << 1
                                       << u"The caption service did not answer within 1 second.\n"_s;
        // Timeouts outside 1 to 3600 seconds are refused, down to fractions such as 0.0001.
        QTest::newRow("bad timeout") << QStringList{u"--timeout"_s, u"0"_s, u"abc"_s} << 1
                                     << u"--timeout needs a number of seconds from 1 to 3600.\n"_s;
        QTest::newRow("timeout under a second") << QStringList{u"--timeout"_s, u"0.0001"_s, u"abc"_s} << 1
                                                << u"--timeout needs a number of seconds from 1 to 3600.\n"_s;
    }
    void transcript_exitCodes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        test::TimedTextServer server;
        server.setTrackList(u"none"_s, {200, test::TimedTextServer::trackListXml({{u"ru"_s, u"Русский"_s}})});
        server.setTrackList(u"broken"_s, {502, "<html>bad gateway</html>"});
        // The third field holds the answer back, which the "never answers" row with --timeout 1
        // relies on.
        server.setTrackList(u"silent"_s, {200, {}, true});
        server.setTrack(u"en"_s, u"empty"_s, {200, test::TimedTextServer::trackXml({})});
        QElapsedTimer clock;
        clock.start();
        const Run run = runCli(transcript(server, arguments));
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.err, err);
        QVERIFY(run.out.isEmpty());
        // The 1-second timeout must end the run well before runCli's own minute.
        QVERIFY(clock.elapsed() < 15000);
    }

    void transcript_refusedPortAndBadBase_fail()
    {
        // refusedPort gives a local port that nothing listens on, so only the connection message
        // appears.
        const QString refused =
            u"http://127.0.0.1:"_s + QString::number(test::TimedTextServer::refusedPort());
        const Run run = runCli({u"transcript"_s, u"--base-url"_s, refused, u"abc"_s});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, videotexts::kCannotConnect + u'\n');
        // A base address that is neither http nor https is refused with exit 1.
        const Run bad = runCli({u"transcript"_s, u"--base-url"_s, u"file:///etc"_s, u"abc"_s});
        QCOMPARE(bad.exitCode, 1);
        QCOMPARE(bad.err, u"--base-url needs an http or https address.\n"_s);
    }

    void transcript_file_printsTheCleanedText_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("arguments"); // behind the file's path
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        // In the WebVTT row, the NOTE block and the inline timing and <c> tags are removed, the
        // repeated rolling line "so today" is kept once, and entities are decoded one level, so
        // "&amp;lt;" becomes "&lt;".
        QTest::newRow("webvtt rolling up")
            << QByteArray(
                   "WEBVTT\n\nNOTE made by hand\n\n00:00.000 --> 00:01.000 align:start\nso<00:00.500><c> "
                   "today</c>\n\n00:01.000 --> 00:02.000\nso today\nwe &amp;lt;test&amp;gt;. It&#39;s "
                   "&quot;fine&quot;.\n")
            << QStringList() << 0 << u"so today we &lt;test&gt;. \r\n\r\nIt's \"fine\".\n"_s;
        QTest::newRow("srt") << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>Hello</i> there.\r\n")
                             << QStringList() << 0 << u"Hello there.\n"_s;
        // A WebVTT header with no cues exits 3, adding a video id to --file exits 2, and a file
        // that is not a caption file exits 1.
        QTest::newRow("no captions") << QByteArray("WEBVTT\n") << QStringList() << 3 << QString();
        QTest::newRow("and an id") << QByteArray("WEBVTT\n") << QStringList{u"abc"_s} << 2 << QString();
        QTest::newRow("no caption file") << QByteArray("Hello.\n") << QStringList() << 1 << QString();
    }
    void transcript_file_printsTheCleanedText()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"talk.vtt"_s);
        test::writeFile(file, content);
        const Run run = runCli(QStringList{u"transcript"_s, u"--file"_s, file} + arguments);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
        // Standard error is empty exactly when the run succeeds.
        QCOMPARE(run.err.isEmpty(), exitCode == 0);
        // A caption file that does not exist exits 1 with a message naming it.
        const Run missing = runCli({u"transcript"_s, u"--file"_s, dir.filePath(u"missing.srt"_s)});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.err.startsWith(u"The caption file \""_s));
    }

    // yt-dlp is the default source when it is found on PATH; its listing shows manual subtitles
    // first and automatic captions as "(auto)" with an a. prefix on the code.
    void transcript_source_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("onPath"); // the stand-in yt-dlp is on PATH
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString entries = u"Video ID: vid. Language: English - en\n"
                                u"Video ID: vid. Language: English (auto) - a.en\n"_s;
        QTest::newRow("yt-dlp by default")
            << QStringList{u"--list"_s, u"vid"_s} << true << 0 << entries << QString();
        QTest::newRow("yt-dlp fetches the first track")
            << QStringList{u"--source"_s, u"yt-dlp"_s, u"https://www.youtube.com/watch?v=vid"_s} << true << 0
            << u"From yt-dlp.\n"_s << QString();
        // The a.en track reads the json3 page, whose two identical events come out as one "Once.".
        QTest::newRow("an automatic track")
            << QStringList{u"--lang"_s, u"a.en"_s, u"vid"_s} << true << 0 << u"Once.\n"_s << QString();
        QTest::newRow("an ID yt-dlp is not given")
            << QStringList{u"--source"_s, u"yt-dlp"_s, u"v.d"_s} << true << 2 << QString()
            << videotexts::kInvalidVideoId + u'\n';
        // A failed yt-dlp run reports its exit code and error line, then the note with the version
        // the script prints.
        QTest::newRow("a failed run names the reason and the old version")
            << QStringList{u"fail"_s} << true << 1 << QString()
            << u"yt-dlp ended with exit code 1: ERROR: no such video\n"_s +
                   QString(videotexts::kYtDlpMayBeOutdated).arg(u"2023.03.04"_s).arg(90) + u'\n';
        QTest::newRow("timedtext") << QStringList{u"--source"_s, u"timedtext"_s, u"--list"_s, u"vid"_s}
                                   << true << 0 << u"Video ID: vid. Language: Deutsch - de\n"_s << QString();
        QTest::newRow("yt-dlp not found") << QStringList{u"--source"_s, u"yt-dlp"_s, u"vid"_s} << false << 1
                                          << QString() << u"yt-dlp was not found on PATH.\n"_s;
        QTest::newRow("an unknown source") << QStringList{u"--source"_s, u"web"_s, u"vid"_s} << true << 1
                                           << QString() << u"--source takes timedtext or yt-dlp.\n"_s;
    }
    void transcript_source()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, onPath);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        test::TimedTextServer server;
        // The timedtext source lists tracks from the server's track list; the yt-dlp source uses
        // the pages named in vid.json.
        server.setTrackList(u"vid"_s, {200, test::TimedTextServer::trackListXml({{u"de"_s, u"Deutsch"_s}})});
        server.setPage(u"/en.srv1"_s, {200, test::TimedTextServer::trackXml({u"From yt-dlp."_s})});
        server.setPage(
            u"/en-auto.json3"_s,
            {200, R"({"events": [{"segs": [{"utf8": "Once."}]}, {"segs": [{"utf8": "Once."}]}]})"});
        QTemporaryDir bin;
        const QString base = server.base().toString();
        // Describes one manual en track in srv1 and one automatic en track in json3, both pointing
        // at pages of the local server.
        test::writeFile(bin.filePath(u"vid.json"_s),
                        (u"{\"subtitles\": {\"en\": [{\"ext\": \"srv1\", \"url\": \""_s + base +
                         u"/en.srv1\", \"name\": \"English\"}]}, \"automatic_captions\": {\"en\": [{\"ext\": "
                         u"\"json3\", \"url\": \""_s +
                         base + u"/en-auto.json3\", \"name\": \"English\"}]}}"_s)
                            .toUtf8());
        // A stand-in for yt-dlp: its version, a failure for the video "fail", else the video's JSON.
        const QString program = bin.filePath(u"yt-dlp"_s);
        // The script answers --version, takes its last argument, keeps what follows the last "=",
        // fails for the id fail, and otherwise prints <id>.json from its own folder.
        test::writeFile(program, "#!/bin/sh\n"
                                 "if [ \"$1\" = --version ]; then echo 2023.03.04; exit 0; fi\n"
                                 "for last in \"$@\"; do :; done\n"
                                 "id=${last##*=}\n"
                                 "if [ \"$id\" = fail ]; then echo 'ERROR: no such video' >&2; exit 1; fi\n"
                                 "cat \"$(dirname \"$0\")/$id.json\"\n");
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // With onPath, the script's folder comes first, and /usr/bin and /bin stay available for
        // the commands the script calls; otherwise PATH names a folder that does not exist, so no
        // yt-dlp is found.
        const QString path = onPath ? bin.path() + u":/usr/bin:/bin"_s : bin.filePath(u"none"_s);
        QStringList withBase = arguments;
        // Only rows using the timedtext source need the server's address passed in.
        if (arguments.contains(u"timedtext"_s))
            withBase += {u"--base-url"_s, base};
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!path.isEmpty())
            environment.insert(u"PATH"_s, path);
        const Run run = runCli(QStringList{u"transcript"_s} + withBase, {}, {}, environment);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
    }

    // Two keywords and two patterns give four possible titles; twenty are printed, each one of the
    // four with the keyword capitalised, and seed 9 repeats them exactly.
    void titles_printsTwentyTitles_reproduciblyBySeed()
    {
        QTemporaryDir dir;
        const QString keywords = QDir(dir.path()).filePath(u"keywords.txt"_s);
        const QString patterns = QDir(dir.path()).filePath(u"patterns.lst"_s);
        // The CRLF line ends in the keyword file must not end up in the titles.
        test::writeFile(keywords, "sleep\r\nyoga\r\n");
        test::writeFile(patterns, "Guide to #KEYWORD#\n#KEYWORD# Basics\n");
        const QStringList arguments{u"titles"_s, u"--keywords"_s, keywords, u"--patterns"_s,
                                    patterns,    u"--seed"_s,     u"9"_s};
        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 0);
        const QStringList titles = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(titles.size(), 20);
        for (const QString& title : titles)
            QVERIFY2(
                QStringList({u"Guide to Sleep"_s, u"Guide to Yoga"_s, u"Sleep Basics"_s, u"Yoga Basics"_s})
                    .contains(title),
                qPrintable(title));
        QCOMPARE(runCli(arguments).out, run.out);

        // The application folder's patterns by default.
        const Run shipped = runCli({u"titles"_s, u"--keywords"_s, keywords});
        // Without --patterns, the application folder's pattern file is used, and every #KEYWORD#
        // in it is replaced.
        QCOMPARE(shipped.exitCode, 0);
        QCOMPARE(shipped.out.count(u'\n'), 20);
        QVERIFY(!shipped.out.contains(u"#KEYWORD#"_s));
    }

    void titles_exitCodes_data()
    {
        QTest::addColumn<QByteArray>("keywords");
        QTest::addColumn<bool>("patternsExist");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        // Blank lines alone count as no keyword and are refused with exit 2; an unreadable pattern
        // file and a binary keyword file end with exit 1.
        QTest::newRow("no keyword") << QByteArray("\r\n\r\n") << true << 2
                                    << u"Please enter a couple of keywords.\n"_s;
        QTest::newRow("missing patterns") << QByteArray("sleep") << false << 1 << u"cannot be read"_s;
        // The explicit size 8 keeps the embedded zero bytes, which a plain C string would cut off.
        QTest::newRow("binary keywords")
            << QByteArray("sleep\x00\x01\x02", 8) << true << 1 << u"is no text file"_s;
    }
    void titles_exitCodes()
    {
        QFETCH(QByteArray, keywords);
        QFETCH(bool, patternsExist);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        QTemporaryDir dir;
        const QString keywordFile = QDir(dir.path()).filePath(u"keywords.txt"_s);
        const QString patternFile = QDir(dir.path()).filePath(u"patterns.lst"_s);
        test::writeFile(keywordFile, keywords);
        if (patternsExist)
            test::writeFile(patternFile, "#KEYWORD#\n");
        const Run run = runCli({u"titles"_s, u"--keywords"_s, keywordFile, u"--patterns"_s, patternFile});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());

        // A keyword file that does not exist also exits 1 and is named in the message.
        const Run noFile = runCli({u"titles"_s, u"--keywords"_s, QDir(dir.path()).filePath(u"none.txt"_s)});
        QCOMPARE(noFile.exitCode, 1);
        QVERIFY(noFile.err.contains(u"none.txt"_s));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
