#pragma once

#include "publish/PublishDestination.h"
#include "publish/SitePublisher.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace morvane {

class Messages;
class PasswordStore;
class PublishPlan;
struct PublishReport;

// "Publish Site": the destination, the authentication (an identity key file or a password, kept in
// the keychain only when the user asks), "Allow unencrypted FTP", "Dry run", and the publish with
// its plan, a progress bar with the current file and "n of N", and Cancel. The publish runs on a
// worker thread. A server key not seen before is shown with its fingerprint and is used only once
// the user presses "Accept".
class PublishDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PublishDialog)

public:
    struct Options {
        QString stateFolder;                        // publish records; empty: the user's default
        SitePublisher::PublisherFactory publishers; // empty: each destination's own
    };

    PublishDialog(Messages& messages, PasswordStore& passwords, QString siteFolder,
                  const QString& destination, QWidget* parent = nullptr, Options options = {});
    ~PublishDialog() override;

    bool isRunning() const;

Q_SIGNALS:
    // A publish to `destination` started: the project remembers it.
    void destinationChosen(const QString& destination);

public Q_SLOTS:
    void reject() override;

private:
    QWidget* createForm(const QString& destination);
    QWidget* createHostKeyBox();
    void onPublish();
    void onCancelOrClose();
    void onAcceptHostKey();
    void onBrowseIdentity();
    void onPlanned(const morvane::PublishPlan& plan);
    void onProgress(const QString& path, int done, int total);
    void onFinished(const morvane::PublishReport& report);
    void updateAuthentication();
    void setRunning(bool running);
    void showStatus(const QString& text);

    Messages& m_messages;
    PasswordStore& m_passwords;
    QString m_siteFolder;
    Options m_options;
    SitePublisher* m_publisher;
    std::optional<PublishDestination> m_destinationRunning;
    QString m_passwordToKeep;  // kept in the keychain once the publish has gone through
    QString m_acceptedHostKey; // for the next publish only
    QString m_offeredHostKey;
    bool m_closeWhenDone = false;
    bool m_starting = false;
    QLineEdit* m_destination = nullptr;
    QLineEdit* m_identity = nullptr;
    QPushButton* m_browseIdentity = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_remember = nullptr;
    QCheckBox* m_allowPlainFtp = nullptr;
    QCheckBox* m_dryRun = nullptr;
    QWidget* m_hostKeyBox = nullptr;
    QLabel* m_hostKeyText = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_current = nullptr;
    QLabel* m_status = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QPushButton* m_publish = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace morvane
