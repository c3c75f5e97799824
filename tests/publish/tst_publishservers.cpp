// Publishes to real servers on 127.0.0.1 that the tests start and stop: OpenSSH's sshd for SFTP and
// pyftpdlib for FTP over TLS, through the publishing core and through morvane-cli.
#include "publish/FtpTestServer.h"
#include "publish/KnownHosts.h"
#include "publish/PublishJob.h"
#include "publish/SshTestServer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using namespace morvane;
using morvane::test::filesBelow;
using morvane::test::FtpTestServer;
using morvane::test::readFile;
using morvane::test::SshTestServer;
using morvane::test::writeFile;

namespace {

// Short limits: a test that hangs is a failure.
PublishLimits testLimits()
{
    return PublishLimits{10, 10, 60};
}

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class TestPublishServers : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SshTestServer> m_ssh;
    std::unique_ptr<FtpTestServer> m_ftp;

    QString site() const { return m_dir->filePath(u"site"_s); }
    QString state() const { return m_dir->filePath(u"state"_s); }
    QString sftpFolder() const { return m_dir->filePath(u"sftp/www"_s); }

    void writeSite()
    {
        writeFile(site() + u"/index.html"_s, "<h1>home</h1>");
        writeFile(site() + u"/about us.html"_s, "<h1>about</h1>");
        writeFile(site() + u"/css/site.css"_s, "body{}");
        writeFile(site() + u"/images/big.bin"_s, QByteArray(300'000, 'x'));
    }

    void startSsh()
    {
        if (const QString reason = SshTestServer::unavailableReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        m_ssh = std::make_unique<SshTestServer>(m_dir->filePath(u"ssh"_s));
        QDir().mkpath(m_dir->filePath(u"ssh"_s));
        QString error;
        QVERIFY2(m_ssh->prepare(&error), qPrintable(error));
        QVERIFY2(m_ssh->start(0, &error), qPrintable(error));
    }

    void startFtp(bool tls, const QString& cut = {})
    {
        if (const QString reason = FtpTestServer::unavailableReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        m_ftp = std::make_unique<FtpTestServer>(m_dir->filePath(u"ftp"_s));
        QString error;
        QVERIFY2(m_ftp->start(tls, 0, &error, cut), qPrintable(error));
    }

    PublishRequest sftpRequest(const QString& acceptHostKey = {}) const
    {
        PublishRequest request;
        request.siteFolder = site();
        request.destination = *PublishDestination::parse(
            u"sftp://%1@127.0.0.1:%2%3"_s.arg(m_ssh->user()).arg(m_ssh->port()).arg(sftpFolder()));
        request.stateFolder = state();
        request.identityFile = m_ssh->clientKey();
        request.acceptHostKey = acceptHostKey;
        request.limits = testLimits();
        return request;
    }

    PublishRequest ftpRequest() const
    {
        PublishRequest request;
        request.siteFolder = site();
        request.destination = *PublishDestination::parse(
            u"ftp://%1@127.0.0.1:%2/www"_s.arg(FtpTestServer::user()).arg(m_ftp->port()));
        request.stateFolder = state();
        request.password = FtpTestServer::password();
        request.caFile = m_ftp->certificate();
        request.limits = testLimits();
        return request;
    }

    static PublishReport publish(const PublishRequest& request, const PublishJob::Progress& progress = {})
    {
        PublishJob job(request);
        QString error;
        if (!job.prepare(&error)) {
            PublishReport report;
            report.message = error;
            return report;
        }
        return job.run(progress);
    }

    CliRun cli(const QStringList& arguments, const QByteArray& input = {}, const QString& password = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_DATA_HOME"_s, m_dir->filePath(u"cli-data"_s));
        environment.remove(u"MORVANE_PUBLISH_PASSWORD"_s);
        if (!password.isEmpty())
            environment.insert(u"MORVANE_PUBLISH_PASSWORD"_s, password);
        if (m_ftp)
            environment.insert(u"MORVANE_PUBLISH_CA_FILE"_s, m_ftp->certificate());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(MORVANE_APP_DIR "/morvane-cli"), QStringList{u"publish"_s} + arguments);
        process.write(input);
        process.closeWriteChannel();
        CliRun run;
        if (!process.waitForFinished(120000))
            return run;
        run.exitCode = process.exitCode();
        run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

    // The destination holds the site's files with the site's bytes, and no temporary file.
    void verifyMirror(const QString& remote, const QStringList& extra = {})
    {
        QStringList expected = filesBelow(site()) + extra;
        expected.sort();
        QCOMPARE(filesBelow(remote), expected);
        for (const QString& path : filesBelow(site())) {
            const QByteArray sent = readFile(remote + u'/' + path);
            const QByteArray local = readFile(site() + u'/' + path);
            QVERIFY2(sent == local, qPrintable(u"%1: %2 bytes at the destination, %3 in the site"_s.arg(path)
                                                   .arg(sent.size())
                                                   .arg(local.size())));
        }
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        writeSite();
    }

    void cleanup()
    {
        m_ssh.reset(); // the servers stop with their objects
        m_ftp.reset();
        m_dir.reset();
    }

    void sftpHostKeyMustBeAccepted()
    {
        startSsh();
        QString error;
        const QString fingerprint = m_ssh->hostKeyFingerprint(&error);
        QVERIFY2(fingerprint.startsWith(u"SHA256:"), qPrintable(error));

        PublishReport report = publish(sftpRequest());
        QCOMPARE(report.outcome, PublishReport::Outcome::Refused);
        QVERIFY2(report.message.contains(u"--accept-host-key "_s + fingerprint), qPrintable(report.message));
        QCOMPARE(report.unknownHostKey, fingerprint); // what a window offers to accept
        QVERIFY(report.arrived.isEmpty());
        QVERIFY(!QFileInfo::exists(sftpFolder()));

        report = publish(sftpRequest(u"SHA256:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"_s));
        QCOMPARE(report.outcome, PublishReport::Outcome::Refused);
        QVERIFY(!QFileInfo::exists(sftpFolder()));

        report = publish(sftpRequest(fingerprint));
        QVERIFY2(report.outcome == PublishReport::Outcome::Published, qPrintable(report.message));
        KnownHosts known;
        QVERIFY(known.load(KnownHosts::fileIn(state())));
        QCOMPARE(known.fingerprint(u"127.0.0.1"_s, m_ssh->port()), fingerprint);

        // Accepted once: later publishes need no acceptance.
        writeFile(site() + u"/index.html"_s, "<h1>home 2</h1>");
        report = publish(sftpRequest());
        QVERIFY2(report.outcome == PublishReport::Outcome::Published, qPrintable(report.message));

        // The same server with another key: refused, even when the new key is offered for acceptance.
        m_ssh->stop();
        QVERIFY2(m_ssh->replaceHostKey(&error), qPrintable(error));
        QVERIFY2(m_ssh->start(m_ssh->port(), &error), qPrintable(error));
        const QString changed = m_ssh->hostKeyFingerprint();
        QVERIFY(changed != fingerprint);
        writeFile(site() + u"/index.html"_s, "<h1>home 3</h1>");
        report = publish(sftpRequest(changed));
        QCOMPARE(report.outcome, PublishReport::Outcome::Refused);
        QVERIFY2(report.message.contains(u"has changed"_s), qPrintable(report.message));
        QVERIFY(report.unknownHostKey.isEmpty()); // a changed key is never offered for acceptance
        QVERIFY(report.message.contains(changed) && report.message.contains(fingerprint));
        QCOMPARE(readFile(sftpFolder() + u"/index.html"_s), QByteArray("<h1>home 2</h1>"));
        QVERIFY(known.load(KnownHosts::fileIn(state())));
        QCOMPARE(known.fingerprint(u"127.0.0.1"_s, m_ssh->port()), fingerprint);
    }

    // First publish, nothing changed, one page changed, a page removed, a hand-made file kept.
    void sftpPublishesIncrementally()
    {
        startSsh();
        const QString fingerprint = m_ssh->hostKeyFingerprint();
        PublishReport report = publish(sftpRequest(fingerprint));
        QVERIFY2(report.outcome == PublishReport::Outcome::Published, qPrintable(report.message));
        QCOMPARE(report.uploaded, 4);
        verifyMirror(sftpFolder());

        writeFile(sftpFolder() + u"/by-hand.html"_s, "mine");
        const QDateTime sent = QFileInfo(sftpFolder() + u"/index.html"_s).lastModified();
        report = publish(sftpRequest());
        QCOMPARE(report.outcome, PublishReport::Outcome::Published);
        QCOMPARE(report.arrived, QStringList());
        QCOMPARE(report.kept, 4);
        QCOMPARE(QFileInfo(sftpFolder() + u"/index.html"_s).lastModified(), sent);

        writeFile(site() + u"/about us.html"_s, "<h1>about, changed</h1>");
        report = publish(sftpRequest());
        QCOMPARE(report.outcome, PublishReport::Outcome::Published);
        QCOMPARE(report.arrived, QStringList{u"about us.html"_s});
        QCOMPARE(report.replaced, 1);
        verifyMirror(sftpFolder(), {u"by-hand.html"_s});

        QVERIFY(QFile::remove(site() + u"/css/site.css"_s));
        report = publish(sftpRequest());
        QCOMPARE(report.outcome, PublishReport::Outcome::Published);
        QCOMPARE(report.arrived, QStringList{u"css/site.css"_s});
        QCOMPARE(report.deleted, 1);
        verifyMirror(sftpFolder(), {u"by-hand.html"_s});
        QCOMPARE(readFile(sftpFolder() + u"/by-hand.html"_s), QByteArray("mine"));
    }

    void sftpLoginRefused()
    {
        startSsh();
        PublishRequest request = sftpRequest(m_ssh->hostKeyFingerprint());
        request.identityFile = m_ssh->strangerKey();
        PublishReport report = publish(request);
        QCOMPARE(report.outcome, PublishReport::Outcome::Failed);
        QVERIFY2(report.message.contains(u"refused the login"_s), qPrintable(report.message));
        QCOMPARE(report.failed.size(), 4);
        QVERIFY(!QFileInfo::exists(sftpFolder()));

        // A password login the server does not allow fails the same way.
        request.identityFile.clear();
        request.password = u"wrong"_s;
        report = publish(request);
        QCOMPARE(report.outcome, PublishReport::Outcome::Failed);
        QVERIFY(report.message.contains(m_ssh->user()));
    }

    void ftpOverTlsPublishesIncrementally()
    {
        startFtp(true);
        const QString remote = m_ftp->root() + u"/www"_s;
        PublishReport report = publish(ftpRequest());
        QVERIFY2(report.outcome == PublishReport::Outcome::Published, qPrintable(report.message));
        QCOMPARE(report.uploaded, 4);
        verifyMirror(remote);

        writeFile(remote + u"/by-hand.html"_s, "mine");
        writeFile(site() + u"/index.html"_s, "<h1>home 2</h1>");
        QVERIFY(QFile::remove(site() + u"/images/big.bin"_s));
        report = publish(ftpRequest());
        QVERIFY2(report.outcome == PublishReport::Outcome::Published, qPrintable(report.message));
        QCOMPARE(report.arrived, (QStringList{u"index.html"_s, u"images/big.bin"_s}));
        QCOMPARE(report.replaced, 1);
        QCOMPARE(report.deleted, 1);
        verifyMirror(remote, {u"by-hand.html"_s});

        PublishRequest wrong = ftpRequest();
        writeFile(site() + u"/index.html"_s, "<h1>home 3</h1>");
        wrong.password = u"not the password"_s;
        report = publish(wrong);
        QCOMPARE(report.outcome, PublishReport::Outcome::Failed);
        QVERIFY2(report.message.contains(u"refused the login"_s), qPrintable(report.message));
        QCOMPARE(readFile(remote + u"/index.html"_s), QByteArray("<h1>home 2</h1>"));
    }

    // A server that keeps only part of a file while reporting success: the part never takes the
    // file's place, and the file is named as not arrived.
    void cutOffUploadNeverTakesThePlace()
    {
        startFtp(true, u"about"_s);
        const QString remote = m_ftp->root() + u"/www"_s;
        PublishReport report = publish(ftpRequest());
        QCOMPARE(report.outcome, PublishReport::Outcome::Failed);
        QCOMPARE(report.failed.size(), 1);
        QCOMPARE(report.failed.first().path, u"about us.html"_s);
        QVERIFY2(report.failed.first().reason.contains(u"7 of its 14 bytes"_s),
                 qPrintable(report.failed.first().reason));
        QCOMPARE(report.arrived.size(), 3);
        QVERIFY(!filesBelow(remote).contains(u"about us.html"_s));
        QVERIFY(filesBelow(remote).filter(u"morvane-part"_s).isEmpty());
        QCOMPARE(readFile(remote + u"/images/big.bin"_s), readFile(site() + u"/images/big.bin"_s));
    }

    void plainFtpOnlyWhenAllowed()
    {
        startFtp(false);
        PublishRequest request = ftpRequest();
        PublishReport report = publish(request);
        QCOMPARE(report.outcome, PublishReport::Outcome::Refused);
        QVERIFY2(report.message.contains(u"does not offer encryption"_s), qPrintable(report.message));
        QVERIFY(!QFileInfo::exists(m_ftp->root() + u"/www"_s));

        request.allowInsecureFtp = true;
        report = publish(request);
        QVERIFY2(report.outcome == PublishReport::Outcome::Published, qPrintable(report.message));
        verifyMirror(m_ftp->root() + u"/www"_s);
    }

    // The server goes away half way: the report names what arrived and what did not, and the next
    // publish, once the server is back, sends exactly the rest.
    void serverStopsMidPublish()
    {
        startFtp(true);
        for (int n = 0; n < 6; ++n)
            writeFile(site() + u"/page%1.html"_s.arg(n), QByteArray(20'000, char('a' + n)));
        const int port = m_ftp->port();
        const PublishReport report = publish(ftpRequest(), [this](const QString&, int done, int) {
            if (done == 3)
                m_ftp->stop();
        });
        QCOMPARE(report.outcome, PublishReport::Outcome::Failed);
        QCOMPARE(report.arrived.size(), 3);
        QCOMPARE(report.failed.size(), 7);
        QVERIFY2(report.message.contains(u"127.0.0.1:%1"_s.arg(port)), qPrintable(report.message));
        for (const QString& path : report.arrived)
            QCOMPARE(readFile(m_ftp->root() + u"/www/"_s + path), readFile(site() + u'/' + path));

        QString error;
        QVERIFY2(m_ftp->start(true, port, &error), qPrintable(error));
        const PublishReport rest = publish(ftpRequest());
        QVERIFY2(rest.outcome == PublishReport::Outcome::Published, qPrintable(rest.message));
        QCOMPARE(rest.arrived.size(), 7);
        for (const PublishReport::Failure& failure : report.failed)
            QVERIFY(rest.arrived.contains(failure.path));
        verifyMirror(m_ftp->root() + u"/www"_s);
    }

    // A server that accepts the connection and never says a word: the time limit ends the publish.
    void sftpServerStopsMidPublish()
    {
        startSsh();
        for (int n = 0; n < 6; ++n)
            writeFile(site() + u"/page%1.html"_s.arg(n), QByteArray(20'000, char('a' + n)));
        const QString fingerprint = m_ssh->hostKeyFingerprint();
        const PublishReport report = publish(sftpRequest(fingerprint), [this](const QString&, int done, int) {
            if (done == 5)
                m_ssh->killWithSessions();
        });
        QCOMPARE(report.outcome, PublishReport::Outcome::Failed);
        QCOMPARE(report.arrived.size(), 5);
        QCOMPARE(report.failed.size(), 5);
        for (const QString& path : report.arrived)
            QCOMPARE(readFile(sftpFolder() + u'/' + path), readFile(site() + u'/' + path));

        QString error;
        QVERIFY2(m_ssh->start(m_ssh->port(), &error), qPrintable(error));
        const PublishReport rest = publish(sftpRequest());
        QVERIFY2(rest.outcome == PublishReport::Outcome::Published, qPrintable(rest.message));
        QCOMPARE(rest.arrived.size(), 5);
        verifyMirror(sftpFolder());
    }

    void silentServerTimesOut_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("sftp") << u"sftp"_s;
        QTest::newRow("ftp") << u"ftp"_s;
    }

    void silentServerTimesOut()
    {
        QFETCH(QString, scheme);
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        PublishRequest request;
        request.siteFolder = site();
        request.destination = *PublishDestination::parse(
            u"%1://nobody@127.0.0.1:%2/www"_s.arg(scheme).arg(silent.serverPort()));
        request.stateFolder = state();
        request.password = u"x"_s;
        request.limits = PublishLimits{2, 2, 5};
        QElapsedTimer timer;
        timer.start();
        const PublishReport report = publish(request);
        QCOMPARE(report.outcome, PublishReport::Outcome::Failed);
        QVERIFY2(report.message.contains(u"127.0.0.1:%1"_s.arg(silent.serverPort())),
                 qPrintable(report.message));
        QCOMPARE(report.failed.size(), 4);
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    }

    void cliPublishesToSftp()
    {
        startSsh();
        const QString url =
            u"sftp://%1@127.0.0.1:%2%3"_s.arg(m_ssh->user()).arg(m_ssh->port()).arg(sftpFolder());
        const QStringList common{u"--site"_s, site(), u"--to"_s, url, u"--identity"_s, m_ssh->clientKey()};

        CliRun run = cli(common + QStringList{u"--dry-run"_s});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(u"upload index.html\n"_s));
        QVERIFY(run.out.contains(u"upload about us.html\n"_s));
        QVERIFY(!QFileInfo::exists(sftpFolder()));

        run = cli(common);
        QCOMPARE(run.exitCode, 2);
        const QString fingerprint = m_ssh->hostKeyFingerprint();
        QVERIFY2(run.err.contains(u"--accept-host-key "_s + fingerprint), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(sftpFolder()));

        run = cli(common + QStringList{u"--accept-host-key"_s, fingerprint});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(u"4 uploaded"_s));
        verifyMirror(sftpFolder());

        writeFile(site() + u"/index.html"_s, "<h1>new</h1>");
        run = cli(common);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.startsWith(u"replace index.html\nkeep "_s));
        QCOMPARE(run.out.count(u"\nkeep "_s), 3);

        run = cli(common + QStringList{u"--dry-run"_s});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.count(u"\nkeep "_s), 3);
        QVERIFY(!run.out.contains(u"upload "_s) && !run.out.contains(u"replace "_s));
        QVERIFY(run.out.contains(u"nothing was sent"_s));
    }

    void cliPublishesToFtp()
    {
        startFtp(true);
        const QString url = u"ftp://%1@127.0.0.1:%2/www"_s.arg(FtpTestServer::user()).arg(m_ftp->port());
        const QStringList common{u"--site"_s, site(), u"--to"_s, url};

        CliRun run = cli(common + QStringList{u"--dry-run"_s});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!QFileInfo::exists(m_ftp->root() + u"/www"_s));

        run = cli(common, "wrong password\n");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(u"refused the login"_s), qPrintable(run.err));
        QVERIFY(!run.err.contains(u"wrong password"_s));

        run = cli(common, FtpTestServer::password().toUtf8() + '\n');
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        verifyMirror(m_ftp->root() + u"/www"_s);

        writeFile(site() + u"/index.html"_s, "<h1>new</h1>");
        run = cli(common, {}, FtpTestServer::password());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(u"1 replaced"_s));
        verifyMirror(m_ftp->root() + u"/www"_s);
    }

    void cliRefusesPlainFtpAndBadAddresses()
    {
        startFtp(false);
        const QString url = u"ftp://%1@127.0.0.1:%2/www"_s.arg(FtpTestServer::user()).arg(m_ftp->port());
        CliRun run = cli({u"--site"_s, site(), u"--to"_s, url}, {}, FtpTestServer::password());
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains(u"--insecure-ftp"_s));
        QVERIFY(!QFileInfo::exists(m_ftp->root() + u"/www"_s));
        run = cli({u"--site"_s, site(), u"--to"_s, url, u"--insecure-ftp"_s}, {}, FtpTestServer::password());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        for (const QString& bad : {u"http://x@127.0.0.1/www"_s, u"ftp://user:secret@127.0.0.1/www"_s}) {
            run = cli({u"--site"_s, site(), u"--to"_s, bad});
            QCOMPARE(run.exitCode, 2);
            QVERIFY(!run.err.isEmpty());
            QVERIFY(run.out.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestPublishServers)
#include "tst_publishservers.moc"
