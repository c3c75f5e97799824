/*
 * Exercises PublishDialog against a local folder destination and a fake SFTP server, checking
 * status text, log, progress, password storage and host-key acceptance. PublishFixture writes a
 * three-file site in a temporary directory and opens the dialog with an in-memory password store.
 * It passes FakeServer's factory when fakeServer is true and a null factory otherwise. The factory
 * records each request's accepted key and password. Each fake publisher refuses until
 * "SHA256:fake" has been accepted once, after which keyKnown stays set for later publishers. Tests
 * start a publish by clicking the button and wait on isRunning before checking results.
 */
#include "mainwindow/PublishDialog.h"
#include "platform/PasswordStore.h"
#include "publish/PublishRequest.h"
#include "publish/Publisher.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using namespace morvane;

namespace {

// Keeps passwords in a map by key and never fails a write, so a test can inspect exactly what the
// dialog stored.
class MemoryPasswordStore final : public PasswordStore {
public:
    std::map<QString, QString> kept;
    // Counts every read, including reads of missing keys, so a test can prove no lookup happened.
    int reads = 0;

    std::optional<QString> read(const QString& key) override
    {
        ++reads;
        const auto found = kept.find(key);
        // A key that was never written yields nullopt rather than an empty password.
        return found == kept.end() ? std::nullopt : std::optional(found->second);
    }
    bool write(const QString& key, const QString& password, QString* /*error*/) override
    {
        kept[key] = password;
        return true;
    }
    void remove(const QString& key) override { kept.erase(key); }
};

// A server that presents the host key "SHA256:fake" and lets in only a request that accepts it
// (or one that knows it from before), and whose uploads last until they are cancelled when asked.
struct FakeServer {
    // Atomic because the fake publisher's methods and the test both read and set these while a
    // publish runs.
    std::atomic<bool> slowUploads = false;
    std::atomic<int> uploads = 0;
    std::atomic<bool> keyKnown = false; // as the known-hosts file holds it once a key is accepted
    QStringList acceptedKeys;           // of every request, in order
    QStringList passwords;

    // The lambda captures this, so the server must outlive every publisher it makes.
    // PublishFixture declares dialog after server, so the dialog is destroyed first.
    SitePublisher::PublisherFactory factory()
    {
        return [this](const PublishRequest& request) -> std::unique_ptr<Publisher> {
            acceptedKeys.append(request.acceptHostKey);
            passwords.append(request.password);
            return std::make_unique<FakePublisher>(*this, request.acceptHostKey);
        };
    }

private:
    class FakePublisher final : public Publisher {
    public:
        FakePublisher(FakeServer& server, QString accepted)
            : m_server(server), m_accepted(std::move(accepted))
        {
        }

        // A request that accepts "SHA256:fake" sets keyKnown. Until then, any request, including
        // one with an empty accepted key, is refused and offered that key.
        PublisherResult open() override
        {
            if (m_accepted == u"SHA256:fake"_s)
                m_server.keyKnown = true;
            if (!m_server.keyKnown)
                return {PublisherResult::Status::Refused, u"unknown key"_s, u"SHA256:fake"_s};
            return PublisherResult::done();
        }
        PublisherResult upload(const QString&, const QString&) override
        {
            ++m_server.uploads;
            // In slow mode the upload checks for cancellation every 5 ms for up to 2000 rounds,
            // about 10 s, then succeeds anyway. In fast mode it returns at once.
            for (int n = 0; m_server.slowUploads && n < 2000; ++n) {
                if (m_cancelled)
                    return {PublisherResult::Status::Cancelled, u"cancelled"_s};
                QThread::msleep(5);
            }
            return PublisherResult::done();
        }
        PublisherResult remove(const QString&) override { return PublisherResult::done(); }
        void cancel() override { m_cancelled = true; }

    private:
        FakeServer& m_server;
        QString m_accepted;
        std::atomic<bool> m_cancelled = false;
    };
};

// A built site of three pages, a destination folder and a folder for the publish records.
struct PublishFixture {
    QTemporaryDir root;
    test::FakeServices fake;
    MemoryPasswordStore passwords;
    FakeServer server;
    std::unique_ptr<PublishDialog> dialog;

    // Each page's content is its own relative path, so a copied file can be checked against its
    // name, as css/site.css is.
    PublishFixture()
    {
        for (const QString& page : {u"index.html"_s, u"about.html"_s, u"css/site.css"_s})
            test::writeFile(site() + u'/' + page, page.toUtf8());
    }
    QString site() const { return root.filePath(u"site"_s); }
    QString destination() const { return root.filePath(u"www"_s); }

    PublishDialog& open(const QString& address, bool fakeServer = false)
    {
        // Publish records go to a state folder inside the temporary root, so each fixture starts
        // with none.
        PublishDialog::Options options{root.filePath(u"state"_s), fakeServer ? server.factory() : nullptr};
        dialog = std::make_unique<PublishDialog>(fake.messages, passwords, site(), address, nullptr, options);
        dialog->show();
        return *dialog;
    }
    template <typename T = QWidget> T* find(const QString& name) const { return dialog->findChild<T*>(name); }
    QString status() const { return find<QLabel>(u"publishStatusLabel"_s)->text(); }
    void publish() const { QTest::mouseClick(find<QPushButton>(u"publishButton"_s), Qt::LeftButton); }
    // Polls for up to 20 s; a publish that is still running after that fails the test.
    void waitUntilDone() const { QTRY_VERIFY_WITH_TIMEOUT(!dialog->isRunning(), 20000); }
};

} // namespace

class PublishDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void folder_publishesShowsThePlanAndThenNothingChanged()
    {
        PublishFixture f;
        const QString address = QUrl::fromLocalFile(f.destination()).toString();
        f.open(address);
        QSignalSpy chosen(f.dialog.get(), &PublishDialog::destinationChosen);
        f.publish();
        f.waitUntilDone();
        QVERIFY2(f.status().startsWith(u"Published to "_s), qPrintable(f.status()));
        const QString log = f.find<QPlainTextEdit>(u"publishLog"_s)->toPlainText();
        QVERIFY2(log.contains(u"upload index.html"_s) && log.contains(u"upload css/site.css"_s),
                 qPrintable(log));
        auto* progress = f.find<QProgressBar>(u"publishProgress"_s);
        // Three site files give a maximum of 3, and all three were sent.
        QCOMPARE(progress->maximum(), 3);
        QCOMPARE(progress->value(), 3);
        QCOMPARE(progress->text(), u"3 of 3"_s);
        QCOMPARE(test::readFile(f.destination() + u"/css/site.css"_s), QByteArray("css/site.css"));
        // destinationChosen fired once, with the address used, after a successful publish.
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toString(), address);
        QCOMPARE(f.passwords.reads, 0); // a folder needs no password

        // The records from the first publish show the folder is already current, so nothing is
        // sent.
        f.publish();
        f.waitUntilDone();
        QVERIFY2(f.status().startsWith(u"Nothing to publish to "_s), qPrintable(f.status()));

        // A dry run shows the plan and sends nothing.
        test::writeFile(f.site() + u"/about.html"_s, "changed");
        f.find<QCheckBox>(u"dryRunBox"_s)->setChecked(true);
        f.publish();
        f.waitUntilDone();
        QVERIFY2(f.status().startsWith(u"Dry run for "_s), qPrintable(f.status()));
        QVERIFY(f.find<QPlainTextEdit>(u"publishLog"_s)->toPlainText().contains(u"replace about.html"_s));
        // The dry run planned to replace about.html, but the destination still holds the old
        // content.
        QCOMPARE(test::readFile(f.destination() + u"/about.html"_s), QByteArray("about.html"));
    }

    void badAddressAndMissingPassword_startNothing()
    {
        PublishFixture f;
        f.open(u"http://example.com/"_s);
        QSignalSpy chosen(f.dialog.get(), &PublishDialog::destinationChosen);
        f.publish();
        // The publish is refused before it starts because http is not a supported scheme.
        QVERIFY2(f.status().contains(u"is not a publishing address Morvane knows"_s), qPrintable(f.status()));
        auto* destination = f.find<QLineEdit>(u"destinationField"_s);
        destination->setText(u"ftp://me@127.0.0.1/www"_s);
        // For ftp the plain-FTP option is enabled and the identity field is disabled.
        QVERIFY(f.find<QCheckBox>(u"allowPlainFtpBox"_s)->isEnabled());
        QVERIFY(!f.find<QLineEdit>(u"identityField"_s)->isEnabled());
        f.publish();
        QVERIFY2(f.status().startsWith(u"Please enter the password"_s), qPrintable(f.status()));
        // With no password the publish does not start, and destinationChosen is never emitted.
        QVERIFY(!f.dialog->isRunning());
        QCOMPARE(chosen.size(), 0);
    }

    void cancel_stopsAfterTheCurrentFile()
    {
        PublishFixture f;
        f.server.slowUploads = true;
        f.open(u"sftp://me@127.0.0.1:2222/www"_s, true);
        f.find<QLineEdit>(u"passwordField"_s)->setText(u"secret"_s);
        // The key is accepted through the prompt first.
        f.publish();
        f.waitUntilDone();
        QTest::mouseClick(f.find<QPushButton>(u"acceptHostKeyButton"_s), Qt::LeftButton);
        QTRY_VERIFY(f.find<QLabel>(u"currentFileLabel"_s)->text().startsWith(u"Sending "_s));
        auto* cancel = f.find<QPushButton>(u"cancelPublishButton"_s);
        QCOMPARE(cancel->text(), u"Cancel"_s);
        // While sending, Publish is disabled and the cancel button reads Cancel.
        QVERIFY(!f.find<QPushButton>(u"publishButton"_s)->isEnabled());
        QTest::mouseClick(cancel, Qt::LeftButton);
        f.waitUntilDone();
        QVERIFY2(f.status().contains(u"cancelled"_s), qPrintable(f.status()));
        // Only one upload began, so cancelling stopped the run before the next file.
        QCOMPARE(f.server.uploads.load(), 1);
        // When the run ends the button turns into Close, and the dialog stays open.
        QCOMPARE(cancel->text(), u"Close"_s);
        QVERIFY(f.find<QPushButton>(u"publishButton"_s)->isEnabled());
        QVERIFY(f.dialog->isVisible());
    }

    void unknownHostKey_isShownAndAcceptedOnce_data()
    {
        // Runs the host-key test once with the password remembered and once without.
        QTest::addColumn<bool>("remember");
        QTest::newRow("password kept") << true;
        QTest::newRow("password asked each time") << false;
    }
    void unknownHostKey_isShownAndAcceptedOnce()
    {
        QFETCH(bool, remember);
        PublishFixture f;
        f.open(u"sftp://me@127.0.0.1:2222/www"_s, true);
        f.find<QLineEdit>(u"passwordField"_s)->setText(u"secret"_s);
        f.find<QCheckBox>(u"rememberPasswordBox"_s)->setChecked(remember);
        f.publish();
        f.waitUntilDone();
        auto* hostKey = f.find<QWidget>(u"hostKeyBox"_s);
        QVERIFY(hostKey->isVisible());
        QVERIFY2(f.find<QLabel>(u"hostKeyLabel"_s)->text().contains(u"SHA256:fake"_s),
                 qPrintable(f.find<QLabel>(u"hostKeyLabel"_s)->text()));
        QVERIFY2(f.status().contains(u"refused"_s), qPrintable(f.status()));
        // A refused attempt stores no password, even when remembering is checked.
        QVERIFY(f.passwords.kept.empty()); // nothing went through yet

        QTest::mouseClick(f.find<QPushButton>(u"acceptHostKeyButton"_s), Qt::LeftButton);
        f.waitUntilDone();
        QVERIFY(!hostKey->isVisible());
        QVERIFY2(f.status().startsWith(u"Published to "_s), qPrintable(f.status()));
        // The first request carried an empty accepted key, and the retry carried the shown one.
        QCOMPARE(f.server.acceptedKeys, (QStringList{QString(), u"SHA256:fake"_s}));
        QCOMPARE(f.server.passwords.last(), u"secret"_s);
        QCOMPARE(f.passwords.kept.size(), std::size_t(remember ? 1 : 0));
        if (remember)
            QCOMPARE(f.passwords.kept.at(u"sftp://me@127.0.0.1:2222/www"_s), u"secret"_s);

        // Accepted once: the next publish does not accept it again.
        test::writeFile(f.site() + u"/index.html"_s, "new");
        f.find<QLineEdit>(u"passwordField"_s)->clear();
        f.publish();
        f.waitUntilDone();
        if (remember) {
            // keyKnown is already set, so the new request needs no accepted key, and the password
            // comes from the store although the field was cleared.
            QCOMPARE(f.server.acceptedKeys.last(), QString());
            QCOMPARE(f.server.passwords.last(), u"secret"_s); // from the keychain
        } else {
            QVERIFY2(f.status().startsWith(u"Please enter the password"_s), qPrintable(f.status()));
            // Without a stored password the dialog asks for it and makes no third request.
            QCOMPARE(f.server.acceptedKeys.size(), 2);
        }
    }
};

QTEST_MAIN(PublishDialogTest)
#include "tst_publishdialog.moc"
