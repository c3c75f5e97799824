#include "support/CliRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

const QStringList kDemoArticles = {u"can kids get depressed.txt"_s, u"dangers of depression.txt"_s,
                                   u"depression explained.txt"_s, u"depression fighting foods.txt"_s,
                                   u"signs and symptoms.txt"_s};

using test::Run;
using test::runCli;

} // namespace

class CliTest : public QObject {
    Q_OBJECT

private:
    // An application folder holding the demo articles and two further ones.
    static void addDemoData(test::AppFixture& fixture)
    {
        for (const QString& name : kDemoArticles + QStringList{u"more one.txt"_s, u"more two.txt"_s})
            fixture.addArticle(name, "Title\n\nFirst sentence. Second one.\n", u"apparticles"_s);
        test::writeFile(fixture.path(u"appimages/Image288.jpg"_s), "demo image");
    }

    static QStringList buildArguments(const test::AppFixture& fixture)
    {
        QStringList arguments{
            u"build"_s,  u"--app-folder"_s,  fixture.app(), u"--articles"_s, fixture.path(u"apparticles"_s),
            u"--main"_s, kDemoArticles.at(0)};
        for (int n = 1; n < 5; ++n)
            arguments += {u"--featured"_s, kDemoArticles.at(n)};
        return arguments + QStringList{u"--seed"_s, u"4"_s};
    }

private Q_SLOTS:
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
        QCOMPARE(index.value(u"ARTICLE_TITLE"_s), u"Can Kids Get Depressed"_s);
        QCOMPARE(test::readFile(fixture.path(u"output/template1/assets/images/bg.jpg"_s)),
                 QByteArray("demo image"));
    }

    void build_takesTextsAndPathsFromOptions()
    {
        test::AppFixture fixture;
        addDemoData(fixture);
        const QString elsewhere = fixture.addArticle(u"outside.txt"_s, "Outside.", u"elsewhere"_s);
        QStringList arguments = buildArguments(fixture);
        arguments[arguments.indexOf(kDemoArticles.at(4))] = elsewhere;
        arguments +=
            {u"--site-name"_s, u"My Site"_s, u"--featured-text"_s, u"Top Reads"_s,
             u"--video-id"_s,  u"xyz"_s,     u"--background"_s,    fixture.path(u"appimages/Image288.jpg"_s)};
        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 0);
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

    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("change"); // option to drop ("-x") or arguments to append
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("three featured")
            << QStringList{u"-featured"_s} << 2 << u"You need to select more articles for your site."_s;
        QTest::newRow("no main") << QStringList{u"-main"_s} << 2
                                 << u"You need to select more articles for your site."_s;
        QTest::newRow("bad variation")
            << QStringList{u"--variation"_s, u"../x"_s} << 2 << u"template variation"_s;
        QTest::newRow("missing template") << QStringList{u"--variation"_s, u"9"_s} << 2 << u"template9"_s;
        QTest::newRow("missing background")
            << QStringList{u"--background"_s, u"/no/such.jpg"_s} << 2 << u"/no/such.jpg"_s;
        QTest::newRow("rewrite without rule file")
            << QStringList{u"--rewrite"_s} << 2 << u"the rule file cannot be read"_s;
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
            const qsizetype at = arguments.lastIndexOf(u"-"_s + change.first());
            arguments.remove(at, 2);
        }
        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFile::exists(fixture.path(u"output/template1/index.html"_s)));
    }

    void noBackgroundAnywhere_isRefused()
    {
        test::AppFixture fixture;
        addDemoData(fixture);
        QVERIFY(QDir(fixture.path(u"appimages"_s)).removeRecursively());
        const Run run = runCli(buildArguments(fixture));
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err, u"Please select a background.\n"_s);
    }

    void failedBuild_exitsWithOne()
    {
        test::AppFixture fixture;
        addDemoData(fixture);
        QDir().mkpath(fixture.path(u"template1/more-one.html"_s));
        const Run run = runCli(buildArguments(fixture));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(u"The site could not be built: "_s), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    void rewrite_writesSpintaxOrOneVariant()
    {
        QTemporaryDir dir;
        const QString rules = dir.filePath(u"rules.cfg"_s);
        const QString article = dir.filePath(u"article.txt"_s);
        test::writeFile(rules, "# sizes\n{big|large|huge}\n");
        test::writeFile(article, "I think a big house is a big, old thing.");

        const Run spintax = runCli({u"rewrite"_s, u"--rules"_s, rules, u"--spintax"_s, article});
        QCOMPARE(spintax.exitCode, 0);
        QCOMPARE(spintax.out, u"I think a {large|huge} house is a {large|huge}, old thing."_s);

        const Run spun =
            runCli({u"rewrite"_s, u"--rules"_s, rules, u"--seed"_s, u"5"_s}, "a big house, a big one");
        QCOMPARE(spun.exitCode, 0);
        QVERIFY2(spun.out.startsWith(u"a "_s) && !spun.out.contains(u"big"_s) && !spun.out.contains(u'{'),
                 qPrintable(spun.out));
        QCOMPARE(
            runCli({u"rewrite"_s, u"--rules"_s, rules, u"--seed"_s, u"5"_s}, "a big house, a big one").out,
            spun.out);

        const Run noRules =
            runCli({u"rewrite"_s, u"--rules"_s, dir.filePath(u"none.cfg"_s)}, "a big{ }house%%x");
        QCOMPARE(noRules.exitCode, 0);
        QCOMPARE(noRules.out, u"a big house x"_s);

        const Run missing = runCli({u"rewrite"_s, dir.filePath(u"missing.txt"_s)});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.err.contains(u"missing.txt"_s));
        QVERIFY(missing.out.isEmpty());
    }

    void unknownCommand_exitsWithOne()
    {
        const Run run = runCli({u"publish"_s});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(u"Unknown command \"publish\""_s));
        QCOMPARE(runCli({}).exitCode, 1);
        const Run help = runCli({u"build"_s, u"--help"_s});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains(u"--featured"_s));
    }
};

QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
