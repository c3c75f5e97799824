// Builds the demo site from the shipped data with both template sets, with and without a video
// id, and checks every page the way a visitor's browser would meet it.
#include "model/DemoData.h"
#include "platform/FolderOps.h"
#include "site/ArticleNaming.h"
#include "site/SiteBuilder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// Every placeholder a template may carry. Any of them still present in a built page was left
// unreplaced by the builder, and the pattern below also catches tag-shaped names missing from this
// list.
const QStringList kTags = {u"#SITENAME#"_s,          u"#SITEHEADLINE#"_s,
                           u"#SITEDESCRIPTION#"_s,   u"#ADTITLE#"_s,
                           u"#ADDESCRIPTION#"_s,     u"#ADCTA#"_s,
                           u"#ADCTA_URL#"_s,         u"#ADTUBEID#"_s,
                           u"#FOOTERTEXT#"_s,        u"#ARTICLESUMMARY_1#"_s,
                           u"#ARTICLESUMMARY_2#"_s,  u"#ARTICLESUMMARY_3#"_s,
                           u"#ARTICLESUMMARY_4#"_s,  u"#ARTICLE_TITLE#"_s,
                           u"#ARTICLE_CONTENT#"_s,   u"#ARTICLETITLE_1#"_s,
                           u"#ARTICLETITLE_2#"_s,    u"#ARTICLETITLE_3#"_s,
                           u"#ARTICLETITLE_4#"_s,    u"#ARTICLELINK_1#"_s,
                           u"#ARTICLELINK_2#"_s,     u"#ARTICLELINK_3#"_s,
                           u"#ARTICLELINK_4#"_s,     u"#READMORE#"_s,
                           u"#ARTICLES_HEADLINE#"_s, u"#ARTICLE_DESCRIPTION#"_s,
                           u"#CANONICAL#"_s,         u"#PAGE_URL#"_s,
                           u"#SHARE_TAGS#"_s,        u"#OC#"_s};

QString read(const QString& path)
{
    return QString::fromUtf8(test::readFile(path));
}

// Links to other sites and mail addresses are not followed. Every other reference is resolved on
// disk by checkReference.
bool isOutside(const QString& address)
{
    return address.startsWith(u"http://"_s) || address.startsWith(u"https://"_s) ||
           address.startsWith(u"mailto:"_s);
}

// The problems of one local reference made from `fromFile`: a missing file or a missing anchor.
QString checkReference(const QString& siteFolder, const QString& fromFile, const QString& reference)
{
    // The reference is split at its first '#': "article.html#top" gives path "article.html" and
    // anchor "top", while "#top" gives an empty path, which stands for the page itself.
    const qsizetype hash = reference.indexOf(u'#');
    const QString path = hash < 0 ? reference : reference.first(hash);
    const QString anchor = hash < 0 ? QString() : reference.sliced(hash + 1);
    const QString target =
        path.isEmpty() ? fromFile : QDir::cleanPath(QFileInfo(fromFile).absoluteDir().filePath(path));
    // The target must be an existing file and must lie under the site folder. A reference such as
    // "../data/x.html" fails even when that file exists, because a published site cannot reach
    // outside itself.
    if (!QFileInfo(target).isFile() || !target.startsWith(siteFolder))
        return reference + u" (no such file)"_s;
    // An anchor counts only if the target holds the literal text id="anchor". An anchor set by a
    // name attribute or with single quotes is reported missing.
    if (!anchor.isEmpty() && !read(target).contains(u"id=\""_s + anchor + u'"'))
        return reference + u" (no such anchor)"_s;
    return {};
}

} // namespace

class DemoSiteTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves every data row. Each row builds in its own subfolder named after
    // its variation and video choice, so no row reads another's output.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void demoSite_isComplete_data()
    {
        QTest::addColumn<QString>("variation");
        QTest::addColumn<bool>("video");
        // Four rows in all: template sets 1 and 2, each with and without a video id.
        for (const QString& variation : {u"1"_s, u"2"_s}) {
            QTest::addRow("variation %s with video", qPrintable(variation)) << variation << true;
            QTest::addRow("variation %s without video", qPrintable(variation)) << variation << false;
        }
    }
    void demoSite_isComplete()
    {
        QFETCH(QString, variation);
        QFETCH(bool, video);
        // A copy of the shipped data, so the build writes nothing into the source tree.
        const QString app = m_dir.filePath(variation + (video ? u"-video"_s : u"-plain"_s));
        const QDir data(QStringLiteral(MORVANE_SOURCE_DIR "/data"));
        // Only the subfolders of the shipped data are copied into the workspace, so loose files at
        // the top of the data folder never reach it.
        for (const QString& entry : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY(copyFolder(data.filePath(entry), app));

        BuildInput workspace{FeaturedSlots(), SiteSettings::defaults(app), ArticleFolder(app)};
        loadDemoData(app, workspace);
        // -1 means the demo data filled every featured slot, so the build has no empty slot to
        // complain about.
        QCOMPARE(workspace.slots.firstEmpty(), -1);
        workspace.settings.variation = variation;
        if (!video)
            workspace.settings.videoId.clear();
        const BuildReport report = SiteBuilder().build({AppFolders::single(app), workspace, 7});
        QCOMPARE(report.outcome, BuildReport::Outcome::Built);
        // A clean build: no article was skipped and no existing file was replaced.
        QVERIFY(report.skipped.isEmpty() && report.replaced.isEmpty());

        // The canonical path matches the cleaned absolute paths that checkReference builds, so its
        // prefix test compares like with like.
        const QString site = QFileInfo(report.siteFolder).canonicalFilePath();
        QStringList expectedPages{u"index.html"_s};
        // Every article gets its own page except the one in the first slot, which has no page
        // besides index.html.
        for (const QString& article : workspace.articles.files()) {
            if (article != workspace.slots.slot(0).name)
                expectedPages.append(pageFileName(article));
        }
        expectedPages.sort();
        QStringList pages = QDir(site).entryList({u"*.html"_s}, QDir::Files);
        pages.sort();
        QCOMPARE(pages, expectedPages);

        static const QRegularExpression attribute(u"(?:href|src)=\"([^\"]*)\""_s);
        static const QRegularExpression anyTag(u"#[A-Z][A-Z0-9_]*#"_s);
        static const QRegularExpression cssUrl(u"url\\(\\s*['\"]?([^'\")]+)['\"]?\\s*\\)"_s);
        QStringList problems;
        for (const QString& page : pages) {
            const QString path = QDir(site).filePath(page);
            const QString html = read(path);
            for (const QString& tag : kTags) {
                if (html.contains(tag))
                    problems.append(page + u": tag "_s + tag + u" left"_s);
            }
            const QRegularExpressionMatch leftover = anyTag.match(html);
            if (leftover.hasMatch())
                problems.append(page + u": unknown tag "_s + leftover.captured());
            // With a video id, every page must embed that exact address. Without one, a page may
            // hold neither the address nor any iframe.
            const bool embedsVideo = html.contains(u"https://www.youtube-nocookie.com/embed/fWFuQR_Wt4M"_s);
            if (embedsVideo != video || (!video && html.contains(u"<iframe"_s)))
                problems.append(page + u": video spot does not match the video id"_s);
            for (const QRegularExpressionMatch& match : attribute.globalMatch(html)) {
                const QString reference = match.captured(1);
                if (isOutside(reference))
                    continue;
                const QString problem = checkReference(site, path, reference);
                if (!problem.isEmpty())
                    problems.append(page + u": "_s + problem);
            }
        }
        // Stylesheets are checked too: each url(...) is resolved against the stylesheet's own
        // folder. Outside addresses fail the file test and are dropped afterwards.
        for (const QString& css : test::filesBelow(site).filter(QRegularExpression(u"\\.css$"_s))) {
            const QString path = QDir(site).filePath(css);
            for (const QRegularExpressionMatch& match : cssUrl.globalMatch(read(path))) {
                const QString problem = checkReference(site, path, match.captured(1));
                if (!problem.isEmpty() && !isOutside(match.captured(1)))
                    problems.append(css + u": "_s + problem);
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // The site's background must be byte for byte the shipped Image288.jpg, which the
        // shipped-data test requires to exist.
        QCOMPARE(test::readFile(site + u"/assets/images/bg.jpg"_s),
                 test::readFile(app + u"/appimages/Image288.jpg"_s));
    }
};

QTEST_GUILESS_MAIN(DemoSiteTest)
#include "tst_demosite.moc"
