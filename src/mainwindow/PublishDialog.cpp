/*
 * Publishes a built site folder to an address typed by the user, through a SitePublisher child
 * object. onPublish parses the address, takes the password from the field or from the
 * PasswordStore, builds a PublishRequest and starts the publisher; its planned, progress and
 * finished signals then update the bar, the log and the status. A password the user asked to keep
 * waits in m_passwordToKeep and is written to the store only after a successful publish. When an
 * SSH host key is unknown, the refusal shows the key with an Accept button, and accepting runs the
 * publish again with that key for this one request.
 */
#include "mainwindow/PublishDialog.h"

#include "mainwindow/PublishDialogTexts.h"
#include "platform/Messages.h"
#include "platform/PasswordStore.h"
#include "publish/PublishPlan.h"
#include "publish/PublishReport.h"
#include "publish/PublishRequest.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {
namespace t = publishdialogtexts;

// The publisher is a child of the dialog, so it is destroyed with it.
PublishDialog::PublishDialog(Messages& messages, PasswordStore& passwords, QString siteFolder,
                             const QString& destination, QWidget* parent, Options options)
    : QDialog(parent), m_messages(messages), m_passwords(passwords), m_siteFolder(std::move(siteFolder)),
      m_options(std::move(options)), m_publisher(new SitePublisher(this, m_options.publishers))
{
    setObjectName(u"publishDialog"_s);
    setWindowTitle(t::kTitle);
    setMinimumWidth(560);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(u"publishProgress"_s);
    m_progress->setAccessibleName(t::kProgressName);
    m_progress->setFormat(t::kProgressFormat);
    // A range of 0 to 1 at value 0 shows an empty bar before any plan arrives.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_current = new QLabel(this);
    m_current->setObjectName(u"currentFileLabel"_s);
    m_status = new QLabel(this);
    m_status->setObjectName(u"publishStatusLabel"_s);
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(u"publishLog"_s);
    m_log->setReadOnly(true);
    m_log->setAccessibleName(t::kLogName);

    m_publish = new QPushButton(t::kPublish, this);
    m_publish->setObjectName(u"publishButton"_s);
    m_publish->setDefault(true);
    m_cancel = new QPushButton(t::kClose, this);
    m_cancel->setObjectName(u"cancelPublishButton"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_publish);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    // createForm and createHostKeyBox assign the member widgets, so they must run before the
    // connect calls below, which use m_destination.
    layout->addWidget(createForm(destination));
    layout->addWidget(createHostKeyBox());
    layout->addWidget(m_progress);
    layout->addWidget(m_current);
    layout->addWidget(m_status);
    layout->addWidget(m_log, 1);
    layout->addLayout(buttons);

    connect(m_publish, &QPushButton::clicked, this, &PublishDialog::onPublish);
    connect(m_cancel, &QPushButton::clicked, this, &PublishDialog::onCancelOrClose);
    connect(m_publisher, &SitePublisher::planned, this, &PublishDialog::onPlanned);
    connect(m_publisher, &SitePublisher::progress, this, &PublishDialog::onProgress);
    connect(m_publisher, &SitePublisher::finished, this, &PublishDialog::onFinished);
    connect(m_destination, &QLineEdit::textChanged, this, &PublishDialog::updateAuthentication);
    // Sets the initial field states for the address the dialog opened with.
    updateAuthentication();
}

// The publisher's destructor cancels a publish under way and waits for it.
PublishDialog::~PublishDialog() = default;

QWidget* PublishDialog::createForm(const QString& destination)
{
    auto* form = new QWidget(this);
    auto* layout = new QFormLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);

    m_destination = new QLineEdit(destination, form);
    m_destination->setObjectName(u"destinationField"_s);
    m_destination->setPlaceholderText(t::kDestinationHint);
    layout->addRow(t::kDestination, m_destination);

    m_identity = new QLineEdit(form);
    m_identity->setObjectName(u"identityField"_s);
    m_browseIdentity = new QPushButton(t::kBrowse, form);
    m_browseIdentity->setObjectName(u"browseIdentityButton"_s);
    auto* identityRow = new QHBoxLayout;
    identityRow->addWidget(m_identity, 1);
    identityRow->addWidget(m_browseIdentity);
    layout->addRow(t::kIdentity, identityRow);
    connect(m_browseIdentity, &QPushButton::clicked, this, &PublishDialog::onBrowseIdentity);

    m_password = new QLineEdit(form);
    m_password->setObjectName(u"passwordField"_s);
    m_password->setEchoMode(QLineEdit::Password);
    layout->addRow(t::kPassword, m_password);

    m_remember = new QCheckBox(t::kRemember, form);
    m_remember->setObjectName(u"rememberPasswordBox"_s);
    m_allowPlainFtp = new QCheckBox(t::kAllowPlainFtp, form);
    m_allowPlainFtp->setObjectName(u"allowPlainFtpBox"_s);
    m_dryRun = new QCheckBox(t::kDryRun, form);
    m_dryRun->setObjectName(u"dryRunBox"_s);
    layout->addRow(m_remember);
    layout->addRow(m_allowPlainFtp);
    layout->addRow(m_dryRun);
    // Fields are named for screen readers by their labels' texts, without the colon.
    m_destination->setAccessibleName(t::kDestination.chopped(1));
    m_identity->setAccessibleName(t::kIdentity.chopped(1));
    m_password->setAccessibleName(t::kPassword.chopped(1));
    return form;
}

QWidget* PublishDialog::createHostKeyBox()
{
    m_hostKeyBox = new QWidget(this);
    m_hostKeyBox->setObjectName(u"hostKeyBox"_s);
    m_hostKeyText = new QLabel(m_hostKeyBox);
    m_hostKeyText->setObjectName(u"hostKeyLabel"_s);
    m_hostKeyText->setWordWrap(true);
    m_hostKeyText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* accept = new QPushButton(t::kAccept, m_hostKeyBox);
    accept->setObjectName(u"acceptHostKeyButton"_s);
    auto* layout = new QHBoxLayout(m_hostKeyBox);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_hostKeyText, 1);
    layout->addWidget(accept, 0, Qt::AlignBottom);
    connect(accept, &QPushButton::clicked, this, &PublishDialog::onAcceptHostKey);
    // Hidden until a finished publish reports an unknown host key.
    m_hostKeyBox->hide();
    return m_hostKeyBox;
}

bool PublishDialog::isRunning() const
{
    return m_publisher->isRunning();
}

void PublishDialog::updateAuthentication()
{
    const QString address = m_destination->text().trimmed();
    // The prefix checks are case-insensitive and use the trimmed address: the identity file
    // applies only to sftp, the password and Remember to sftp or ftp, and plain FTP only to ftp;
    // any other address, or a running publish, turns all of them off.
    const bool sftp = address.startsWith(u"sftp://"_s, Qt::CaseInsensitive);
    const bool ftp = address.startsWith(u"ftp://"_s, Qt::CaseInsensitive);
    const bool idle = !isRunning();
    m_identity->setEnabled(idle && sftp);
    m_browseIdentity->setEnabled(idle && sftp);
    m_password->setEnabled(idle && (sftp || ftp));
    m_remember->setEnabled(idle && (sftp || ftp));
    m_allowPlainFtp->setEnabled(idle && ftp);
}

void PublishDialog::setRunning(bool running)
{
    m_publish->setEnabled(!running);
    m_destination->setEnabled(!running);
    m_dryRun->setEnabled(!running);
    // One button serves both roles, Cancel while running and Close when idle; onCancelOrClose
    // chooses the action.
    m_cancel->setText(running ? t::kCancel : t::kClose);
    updateAuthentication();
}

void PublishDialog::showStatus(const QString& text)
{
    m_status->setText(text);
}

void PublishDialog::onBrowseIdentity()
{
    // With no identity file entered, the browser starts in the .ssh folder of the home directory.
    const QString start =
        m_identity->text().isEmpty() ? QDir::home().filePath(u".ssh"_s) : m_identity->text();
    if (const std::optional<QString> file = m_messages.openFileName(t::kChooseIdentity, start, t::kKeyFilter))
        m_identity->setText(QDir::toNativeSeparators(*file));
}

void PublishDialog::onPublish()
{
    // The keychain is asked with the event loop running: a second click meanwhile starts nothing.
    if (isRunning() || m_starting)
        return;
    // Resets m_starting on every return below, including the early error returns.
    const QScopedValueRollback starting(m_starting, true);
    QString error;
    const QString address = m_destination->text().trimmed();
    const std::optional<PublishDestination> destination = PublishDestination::parse(address, &error);
    if (!destination) {
        showStatus(error);
        return;
    }
    if (!QFileInfo(m_siteFolder).isDir()) {
        showStatus(t::kNoSite);
        return;
    }
    // Any destination that is not a local folder counts as a server and may need credentials.
    const bool server = destination->scheme != PublishDestination::Scheme::File;
    const bool sftp = destination->scheme == PublishDestination::Scheme::Sftp;
    const QString identity = sftp ? m_identity->text().trimmed() : QString();
    const QString key = destination->normalisedUrl();
    QString password = server ? m_password->text() : QString();
    // A password typed in the field wins; the store is asked only when the field is empty, keyed
    // by the normalised URL, so different spellings of one destination share an entry.
    if (server && password.isEmpty()) {
        // A password the user asked to keep is used without asking again.
        if (const std::optional<QString> kept = m_passwords.read(key); kept && !kept->isEmpty()) {
            password = *kept;
            m_remember->setChecked(true);
        }
    }
    // A dry run may go without credentials; a real publish to a server needs an identity file or a
    // password.
    if (server && !m_dryRun->isChecked() && identity.isEmpty() && password.isEmpty()) {
        showStatus(t::kNeedPassword);
        m_password->setFocus();
        return;
    }
    // A kept password is written only after success, but a password not to be remembered deletes
    // the stored one at once, even if the publish then fails.
    m_passwordToKeep.clear();
    if (server && !password.isEmpty()) {
        if (m_remember->isChecked())
            m_passwordToKeep = password;
        else
            m_passwords.remove(key); // not to be remembered: forget one kept before
    }

    PublishRequest request;
    request.siteFolder = m_siteFolder;
    request.destination = *destination;
    request.stateFolder = m_options.stateFolder;
    request.password = password;
    request.identityFile = identity;
    request.acceptHostKey = m_acceptedHostKey;
    request.allowInsecureFtp = m_allowPlainFtp->isChecked();
    request.dryRun = m_dryRun->isChecked();
    // The accepted key travels in this request only and is cleared right away, so a later publish
    // cannot reuse it.
    m_acceptedHostKey.clear(); // accepted for this publish only; from then on the key is known
    m_hostKeyBox->hide();
    m_log->clear();
    m_current->clear();
    // Resets the bar to empty; the plan will set the real range.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    showStatus(t::kPlanning);
    // If the publisher refuses to start, the dialog stays idle and destinationChosen is not
    // emitted.
    if (!m_publisher->start(request))
        return;
    // Kept for onFinished, which names the host in the host-key text and stores the password under
    // this destination's URL.
    m_destinationRunning = destination;
    setRunning(true);
    // Emits the trimmed address as typed, and only once a publish has actually started.
    Q_EMIT destinationChosen(address);
}

void PublishDialog::onCancelOrClose()
{
    // When idle, the button closes the dialog; when running, it only cancels, and the dialog stays
    // open until the publisher finishes.
    if (!isRunning()) {
        QDialog::reject();
        return;
    }
    m_publisher->cancel();
    showStatus(t::kCancelling);
}

void PublishDialog::reject()
{
    // Closing while a publish runs cancels it; the dialog closes once it has stopped.
    if (isRunning()) {
        // Makes onFinished close the dialog once the cancelled publish has stopped.
        m_closeWhenDone = true;
        onCancelOrClose();
        return;
    }
    QDialog::reject();
}

void PublishDialog::onAcceptHostKey()
{
    // Stores the key the report offered and starts again; if a publish is already running,
    // onPublish's guard makes this do nothing.
    m_acceptedHostKey = m_offeredHostKey;
    m_hostKeyBox->hide();
    onPublish();
}

void PublishDialog::onPlanned(const PublishPlan& plan)
{
    m_log->setPlainText(plan.lines().join(u'\n'));
    const int changes = plan.changeCount();
    // A plan without changes shows "0 of 0" on a full bar.
    m_progress->setRange(0, qMax(changes, 1));
    m_progress->setFormat(changes == 0 ? u"0 of 0"_s : t::kProgressFormat);
    m_progress->setValue(changes == 0 ? 1 : 0);
}

void PublishDialog::onProgress(const QString& path, int done, int total)
{
    // qMax keeps the maximum at least 1, since a range of 0 to 0 would make QProgressBar show a
    // busy indicator instead.
    m_progress->setRange(0, qMax(total, 1));
    m_progress->setValue(done);
    m_current->setText(t::kSending.arg(path));
}

void PublishDialog::onFinished(const PublishReport& report)
{
    setRunning(false);
    m_current->clear();
    // A publish that succeeded fills the bar; otherwise the bar shows how many files arrived, so 3
    // of 10 files sent before a failure shows 3.
    if (report.outcome == PublishReport::Outcome::Published && m_progress->maximum() > 0)
        m_progress->setValue(m_progress->maximum());
    else
        m_progress->setValue(int(report.arrived.size()));
    // The log gets the summary first, then one "path: reason" line per failed file.
    QStringList lines{report.summary};
    for (const PublishReport::Failure& failure : report.failed)
        lines.append(failure.path + u": "_s + failure.reason);
    m_log->appendPlainText(lines.join(u'\n'));
    showStatus(report.message.isEmpty() ? report.summary : report.message);

    // The refusal text names the destination and the offered key; the status is reset to the
    // summary, replacing the message shown above.
    if (report.outcome == PublishReport::Outcome::Refused && !report.unknownHostKey.isEmpty()) {
        m_offeredHostKey = report.unknownHostKey;
        m_hostKeyText->setText(t::kUnknownHostKey.arg(
            m_destinationRunning ? m_destinationRunning->displayName() : QString(), report.unknownHostKey));
        m_hostKeyBox->show();
        showStatus(report.summary);
    }
    // Only a real Published outcome with a known destination stores the password; a failure to
    // store it is added to the status without changing the outcome.
    if (report.outcome == PublishReport::Outcome::Published && !m_passwordToKeep.isEmpty() &&
        m_destinationRunning) {
        QString error;
        if (!m_passwords.write(m_destinationRunning->normalisedUrl(), m_passwordToKeep, &error))
            showStatus(m_status->text() + u'\n' + t::kPasswordNotKept.arg(error));
    }
    // Whatever the outcome, the held password is overwritten with NUL characters and then cleared,
    // so it is held for one publish only.
    m_passwordToKeep.fill(u'\0');
    m_passwordToKeep.clear();
    // Closes now if reject asked for it while the publish was running.
    if (m_closeWhenDone)
        QDialog::reject();
}

} // namespace morvane
