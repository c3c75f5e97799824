// The publishing's parts that need no server: addresses, the plan, the record of the last publish,
// and whole publishes into a folder (file://), through the job and through the worker-thread runner.
#include "publish/KnownHosts.h"
#include "publish/PublishDestination.h"
#include "publish/PublishJob.h"
#include "publish/PublishManifest.h"
#include "publish/PublishPlan.h"
#include "publish/SitePublisher.h"
#include "support/TestSupport.h"

Q_DECLARE_METATYPE(std::vector<morvane::SiteFile>)

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace morvane;
using morvane::test::filesBelow;
using morvane::test::readFile;
using morvane::test::writeFile;

namespace {

QByteArray sha(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

SiteFile siteFile(const QString& path, const QByteArray& bytes)
{
    return SiteFile{path, bytes.size(), sha(bytes)};
}

// A site folder, a destination folder and a state folder in one temporary folder.
struct FolderFixture {
    QTemporaryDir dir;
    QString site() const { return dir.filePath(u"site"_s); }
    QString remote() const { return dir.filePath(u"remote"_s); }
    QString state() const { return dir.filePath(u"state"_s); }

    PublishRequest request() const
    {
        PublishRequest request;
        request.siteFolder = site();
        request.destination = *PublishDestination::parse(QUrl::fromLocalFile(remote()).toString());
        request.stateFolder = state();
        return request;
    }

    PublishReport publish(bool dryRun = false) const
    {
        PublishRequest r = request();
        r.dryRun = dryRun;
        PublishJob job(r);
        QString error;
        if (!job.prepare(&error)) {
            PublishReport report;
            report.message = error;
            return report;
        }
        return job.run();
    }
};

} // namespace

class TestPublishCore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parsesDestinations_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("path");
        using S = PublishDestination::Scheme;
        QTest::newRow("sftp") << u"sftp://ann@Example.COM/var/www/site/"_s << true << int(S::Sftp) << u"ann"_s
                              << u"example.com"_s << 22 << u"/var/www/site"_s;
        QTest::newRow("sftp port") << u"sftp://ann@127.0.0.1:2222/srv//site"_s << true << int(S::Sftp)
                                   << u"ann"_s << u"127.0.0.1"_s << 2222 << u"/srv/site"_s;
        QTest::newRow("ftp relative")
            << u"ftp://bob@host/www"_s << true << int(S::Ftp) << u"bob"_s << u"host"_s << 21 << u"www"_s;
        QTest::newRow("ftp login folder")
            << u"ftp://bob@host"_s << true << int(S::Ftp) << u"bob"_s << u"host"_s << 21 << u""_s;
        QTest::newRow("ftp absolute") << u"ftp://bob@host//srv/www"_s << true << int(S::Ftp) << u"bob"_s
                                      << u"host"_s << 21 << u"/srv/www"_s;
        QTest::newRow("encoded user and path") << u"sftp://a%40b@h/my%20site"_s << true << int(S::Sftp)
                                               << u"a@b"_s << u"h"_s << 22 << u"/my site"_s;
        QTest::newRow("ipv6") << u"sftp://ann@[::1]:2200/s"_s << true << int(S::Sftp) << u"ann"_s << u"::1"_s
                              << 2200 << u"/s"_s;
        QTest::newRow("folder") << u"file:///mnt/share/site"_s << true << int(S::File) << u""_s << u""_s << 0
                                << u"/mnt/share/site"_s;
        QTest::newRow("folder localhost")
            << u"file://localhost/mnt/s"_s << true << int(S::File) << u""_s << u""_s << 0 << u"/mnt/s"_s;
        const auto refused = [](const char* name, const QString& address) {
            QTest::newRow(name) << address << false << 0 << QString() << QString() << 0 << QString();
        };
        refused("empty", u"  "_s);
        refused("http", u"http://ann@host/site"_s);
        refused("ftps scheme", u"ftps://ann@host/site"_s);
        refused("no scheme", u"host/site"_s);
        refused("password", u"sftp://ann:secret@host/site"_s);
        refused("empty password", u"ftp://ann:@host/site"_s);
        refused("no host", u"sftp://ann@/site"_s);
        refused("no user", u"sftp://host/site"_s);
        refused("sftp no folder", u"sftp://ann@host/"_s);
        refused("control character", u"sftp://ann@host/si\nte"_s);
        refused("encoded control character", u"sftp://ann@host/si%0Ate"_s);
        refused("encoded control in user", u"ftp://a%0Db@host/site"_s);
        refused("query", u"ftp://ann@host/site?x=1"_s);
        refused("fragment", u"ftp://ann@host/site#x"_s);
        refused("parent folder", u"sftp://ann@host/var/../etc"_s);
        refused("port zero", u"sftp://ann@host:0/site"_s);
        refused("port too big", u"sftp://ann@host:70000/site"_s);
        refused("folder on a server", u"file://server/share"_s);
        refused("folder root", u"file:///"_s);
    }

    void parsesDestinations()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QString error;
        const std::optional<PublishDestination> destination = PublishDestination::parse(address, &error);
        QCOMPARE(destination.has_value(), valid);
        if (!valid) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QFETCH(int, scheme);
        QFETCH(QString, user);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, path);
        QCOMPARE(int(destination->scheme), scheme);
        QCOMPARE(destination->user, user);
        QCOMPARE(destination->host, host);
        QCOMPARE(destination->port, port);
        QCOMPARE(destination->path, path);
        // The normalised address reads back as the same destination.
        const std::optional<PublishDestination> again =
            PublishDestination::parse(destination->normalisedUrl());
        QVERIFY2(again.has_value(), qPrintable(destination->normalisedUrl()));
        QCOMPARE(again->normalisedUrl(), destination->normalisedUrl());
        QCOMPARE(again->path, path);
    }

    void passwordRefusalNamesNoPassword()
    {
        QString error;
        QVERIFY(!PublishDestination::parse(u"sftp://ann:hunter2@host/site"_s, &error));
        QVERIFY(!error.contains(u"hunter2"));
    }

    void sameDestinationSameRecord()
    {
        const auto file = [](const QString& address) {
            return PublishManifest::fileFor(u"/state"_s, *PublishDestination::parse(address));
        };
        QCOMPARE(file(u"sftp://ann@HOST/site/"_s), file(u"sftp://ann@host:22/site"_s));
        QVERIFY(file(u"sftp://ann@host/site"_s) != file(u"sftp://ann@host/other"_s));
        QVERIFY(file(u"sftp://ann@host/site"_s) != file(u"sftp://bob@host/site"_s));
        QVERIFY(file(u"ftp://ann@host/site"_s) != file(u"ftp://ann@host//site"_s));
        QVERIFY(file(u"sftp://ann@host/site"_s).startsWith(u"/state/"));
    }

    void computesPlans_data()
    {
        QTest::addColumn<std::vector<SiteFile>>("site");
        QTest::addColumn<std::vector<SiteFile>>("sent");
        QTest::addColumn<QStringList>("lines");
        const SiteFile a = siteFile(u"a.html"_s, "a");
        const SiteFile b = siteFile(u"b.html"_s, "b");
        const SiteFile css = siteFile(u"css/site.css"_s, "body{}");
        QTest::newRow("first publish") << std::vector{b, a} << std::vector<SiteFile>{}
                                       << QStringList{u"upload a.html"_s, u"upload b.html"_s};
        QTest::newRow("nothing changed")
            << std::vector{a, b} << std::vector{a, b} << QStringList{u"keep a.html"_s, u"keep b.html"_s};
        QTest::newRow("same size, other bytes")
            << std::vector{siteFile(u"a.html"_s, "x"), b} << std::vector{a, b}
            << QStringList{u"replace a.html"_s, u"keep b.html"_s};
        QTest::newRow("size changed")
            << std::vector{siteFile(u"a.html"_s, "aa")} << std::vector{a} << QStringList{u"replace a.html"_s};
        QTest::newRow("removed page")
            << std::vector{a} << std::vector{a, b, css}
            << QStringList{u"delete b.html"_s, u"delete css/site.css"_s, u"keep a.html"_s};
        QTest::newRow("changes before deletions")
            << std::vector{css, siteFile(u"b.html"_s, "B")} << std::vector{a, b}
            << QStringList{u"replace b.html"_s, u"upload css/site.css"_s, u"delete a.html"_s};
        QTest::newRow("empty site") << std::vector<SiteFile>{} << std::vector{a}
                                    << QStringList{u"delete a.html"_s};
    }

    void computesPlans()
    {
        QFETCH(std::vector<SiteFile>, site);
        QFETCH(std::vector<SiteFile>, sent);
        QFETCH(QStringList, lines);
        PublishManifest manifest;
        for (const SiteFile& file : sent)
            manifest.set(file.path, {file.size, file.sha256});
        const PublishPlan plan = PublishPlan::compute(site, manifest);
        QCOMPARE(plan.lines(), lines);
        QCOMPARE(plan.changeCount(), lines.size() - lines.filter(QRegularExpression(u"^keep "_s)).size());
    }

    void scansSite()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(u"index.html"_s), "<p>hi</p>");
        writeFile(dir.filePath(u"css/site.css"_s), "body{}");
        writeFile(dir.filePath(u".htaccess"_s), "x");
        QVERIFY(QFile::link(dir.filePath(u"index.html"_s), dir.filePath(u"link.html"_s)));
        std::vector<SiteFile> files;
        QString error;
        QVERIFY2(PublishPlan::scanSite(dir.path(), &files, &error), qPrintable(error));
        QStringList paths;
        for (const SiteFile& file : files)
            paths.append(file.path);
        QCOMPARE(paths, (QStringList{u".htaccess"_s, u"css/site.css"_s, u"index.html"_s}));
        QCOMPARE(files.at(2).size, 9);
        QCOMPARE(files.at(2).sha256, sha("<p>hi</p>"));

        writeFile(dir.filePath(u"bad\"name.html"_s), "x");
        QVERIFY(!PublishPlan::scanSite(dir.path(), &files, &error));
        QVERIFY(error.contains(u"bad\"name.html"));
        QVERIFY(!PublishPlan::scanSite(dir.filePath(u"missing"_s), &files, &error));
    }

    void manifestRoundTrip()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"deep/folder/record.json"_s);
        PublishManifest manifest;
        QString error;
        QVERIFY(manifest.load(file, &error)); // never published: empty
        QVERIFY(manifest.entries().empty());
        manifest.setDestination(u"sftp://a@h:22/s"_s);
        manifest.set(u"index.html"_s, {12, sha("index")});
        manifest.set(u"päge ü.html"_s, {5'000'000'000, sha("big")});
        QVERIFY2(manifest.save(file, &error), qPrintable(error));
        PublishManifest loaded;
        QVERIFY2(loaded.load(file, &error), qPrintable(error));
        QCOMPARE(loaded.entries(), manifest.entries());

        writeFile(file, "{\"files\":[{\"path\":\"a\",\"size\":1,\"sha256\":\"nothex\"}]}");
        QVERIFY(!loaded.load(file, &error));
        QVERIFY(error.contains(file));
        writeFile(file, "not json");
        QVERIFY(!loaded.load(file, &error));
    }

    void knownHostsRoundTrip()
    {
        QTemporaryDir dir;
        const QString file = KnownHosts::fileIn(dir.path());
        KnownHosts hosts;
        QVERIFY(hosts.load(file));
        QVERIFY(hosts.fingerprint(u"h"_s, 22).isEmpty());
        // The fingerprint OpenSSH shows: SHA-256 of the key blob, base64 without padding.
        const QString fingerprint = KnownHosts::fingerprintOf("key blob");
        QCOMPARE(fingerprint,
                 u"SHA256:"_s +
                     QString::fromLatin1(QCryptographicHash::hash("key blob", QCryptographicHash::Sha256)
                                             .toBase64(QByteArray::OmitTrailingEquals)));
        QVERIFY(!fingerprint.endsWith(u'='));
        hosts.accept(u"h"_s, 22, fingerprint);
        QVERIFY(hosts.save(file));
        KnownHosts loaded;
        QVERIFY(loaded.load(file));
        QCOMPARE(loaded.fingerprint(u"h"_s, 22), fingerprint);
        QVERIFY(loaded.fingerprint(u"h"_s, 2222).isEmpty());
    }

    // A folder destination through the whole job: first publish, nothing changed, a page changed, a
    // page removed, a hand-made file kept.
    void publishesToFolderIncrementally()
    {
        FolderFixture f;
        writeFile(f.site() + u"/index.html"_s, "home");
        writeFile(f.site() + u"/a.html"_s, "a");
        writeFile(f.site() + u"/css/site.css"_s, "css");

        PublishReport report = f.publish();
        QCOMPARE(report.outcome, PublishReport::Outcome::Published);
        QCOMPARE(report.uploaded, 3);
        QCOMPARE(filesBelow(f.remote()), filesBelow(f.site()));
        QCOMPARE(readFile(f.remote() + u"/css/site.css"_s), QByteArray("css"));

        writeFile(f.remote() + u"/mine.txt"_s, "by hand");
        report = f.publish();
        QCOMPARE(report.outcome, PublishReport::Outcome::Published);
        QCOMPARE(report.uploaded + report.replaced + report.deleted, 0);
        QCOMPARE(report.kept, 3);

        writeFile(f.site() + u"/a.html"_s, "A2");
        QVERIFY(QFile::remove(f.site() + u"/index.html"_s));
        report = f.publish();
        QCOMPARE(report.outcome, PublishReport::Outcome::Published);
        QCOMPARE(report.replaced, 1);
        QCOMPARE(report.deleted, 1);
        QCOMPARE(report.arrived, (QStringList{u"a.html"_s, u"index.html"_s}));
        QCOMPARE(readFile(f.remote() + u"/a.html"_s), QByteArray("A2"));
        QCOMPARE(filesBelow(f.remote()), (QStringList{u"a.html"_s, u"css/site.css"_s, u"mine.txt"_s}));

        // The site now has a file by the name of the hand-made one: the site's wins, and only then
        // is it the publish's to delete.
        QVERIFY(QFile::remove(f.site() + u"/a.html"_s));
        report = f.publish();
        QCOMPARE(report.deleted, 1);
        QCOMPARE(filesBelow(f.remote()), (QStringList{u"css/site.css"_s, u"mine.txt"_s}));
    }

    void dryRunWritesNothing()
    {
        FolderFixture f;
        writeFile(f.site() + u"/index.html"_s, "home");
        const PublishReport report = f.publish(true);
        QCOMPARE(report.outcome, PublishReport::Outcome::Published);
        QVERIFY(report.arrived.isEmpty());
        QVERIFY(!QFileInfo::exists(f.remote()));
        QVERIFY(!QFileInfo::exists(f.state()));
        QCOMPARE(f.publish().uploaded, 1); // the dry run left the record untouched
    }

    // A file that cannot be written is named; the others arrive, and the next publish sends only it.
    void failedFileIsSentNextTime()
    {
        FolderFixture f;
        writeFile(f.site() + u"/a.html"_s, "a");
        writeFile(f.site() + u"/blocked/b.html"_s, "b");
        writeFile(f.remote() + u"/blocked"_s, "a file where the site has a folder");
        PublishReport report = f.publish();
        QCOMPARE(report.outcome, PublishReport::Outcome::Failed);
        QCOMPARE(report.arrived, QStringList{u"a.html"_s});
        QCOMPARE(report.failed.size(), 1);
        QCOMPARE(report.failed.first().path, u"blocked/b.html"_s);
        QVERIFY(report.summary.contains(u"1 of 2"));

        QVERIFY(QFile::remove(f.remote() + u"/blocked"_s));
        report = f.publish();
        QCOMPARE(report.outcome, PublishReport::Outcome::Published);
        QCOMPARE(report.arrived, QStringList{u"blocked/b.html"_s});
    }

    void sitePublisherReportsProgressOffThread()
    {
        FolderFixture f;
        for (int n = 0; n < 5; ++n)
            writeFile(f.site() + u"/p%1.html"_s.arg(n), QByteArray::number(n));
        SitePublisher publisher;
        QSignalSpy planned(&publisher, &SitePublisher::planned);
        QSignalSpy progress(&publisher, &SitePublisher::progress);
        QSignalSpy finished(&publisher, &SitePublisher::finished);
        QVERIFY(publisher.start(f.request()));
        QVERIFY(!publisher.start(f.request()));
        QVERIFY(finished.wait(10000));
        QCOMPARE(planned.size(), 1);
        QCOMPARE(progress.size(), 5);
        QCOMPARE(progress.last().at(1).toInt(), 4);
        QCOMPARE(progress.last().at(2).toInt(), 5);
        const auto report = finished.first().first().value<PublishReport>();
        QCOMPARE(report.outcome, PublishReport::Outcome::Published);
        QCOMPARE(report.uploaded, 5);
        QVERIFY(!publisher.isRunning());
    }

    void cancelStopsAndTheNextPublishFinishes()
    {
        FolderFixture f;
        for (int n = 0; n < 20; ++n)
            writeFile(f.site() + u"/p%1.html"_s.arg(n, 2, 10, QChar(u'0')),
                      QByteArray(1000, 'x') + QByteArray::number(n));
        PublishJob job(f.request());
        QVERIFY(job.prepare());
        const PublishReport report = job.run([&job](const QString&, int done, int) {
            if (done == 3)
                job.cancel();
        });
        QCOMPARE(report.outcome, PublishReport::Outcome::Cancelled);
        QCOMPARE(report.arrived.size(), 3);
        QCOMPARE(report.failed.size(), 17);
        const PublishReport rest = f.publish();
        QCOMPARE(rest.outcome, PublishReport::Outcome::Published);
        QCOMPARE(rest.uploaded, 17);
        QCOMPARE(filesBelow(f.remote()), filesBelow(f.site()));
    }
};

QTEST_GUILESS_MAIN(TestPublishCore)
#include "tst_publishcore.moc"
