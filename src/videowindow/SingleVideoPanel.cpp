/*
 * Lays out the single-video face, forwards its buttons to the CaptionSession, and reflects the
 * session's signals back into the ID field, the language list, the view and the status line. The
 * panel tracks which transcript the view shows in three strings. m_fetchedId and m_fetchedCode
 * describe a fetched transcript, and m_openedFile one opened from a caption file. onFinished sets
 * them, while editing the ID or a new language listing clears them. Changes to them, to the busy
 * state and to the language shown re-run updateSave, which enables Save through isSavable.
 */
#include "videowindow/SingleVideoPanel.h"

#include "video/CaptionListing.h"
#include "video/CaptionSession.h"
#include "video/VideoTexts.h"
#include "videowindow/CaptionSourceChoice.h"
#include "videowindow/SupportPanel.h"
#include "widgets/PanelParts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// Makes a label whose mnemonic focuses buddy, and gives buddy the label text, minus colons, as its
// accessible name.
QLabel* label(const QString& name, const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(name);
    result->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(u':'));
    return result;
}

} // namespace

SingleVideoPanel::SingleVideoPanel(CaptionSession& session, Services services,
                                   std::function<QString()> articleFolder, CaptionSourceChoice* choice,
                                   QWidget* parent)
    : QWidget(parent), m_session(session), m_services(services), m_articleFolder(std::move(articleFolder)),
      m_captionFolder(QDir::homePath())
{
    setObjectName(u"singleVideoPanel"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createRequestRows(choice));
    layout->addLayout(createViewRow());
    layout->addWidget(createContent(), 1);

    // Tab order starts at the shared source combo, which createRequestRows has placed in this
    // panel's grid. It then runs down the request rows, across the view row, and ends in the
    // transcript view.
    setTabOrder(choice->comboBox(), m_videoId);
    setTabOrder(m_videoId, m_getList);
    setTabOrder(m_getList, m_languages);
    setTabOrder(m_languages, m_getTranscription);
    setTabOrder(m_getTranscription, m_viewTabs);
    setTabOrder(m_viewTabs, m_openFile);
    setTabOrder(m_openFile, m_copy);
    setTabOrder(m_copy, m_save);
    setTabOrder(m_save, m_view);

    connect(m_videoId, &QLineEdit::returnPressed, this, &SingleVideoPanel::onGetList);
    connect(m_getList, &QPushButton::clicked, this, &SingleVideoPanel::onGetList);
    connect(m_getTranscription, &QPushButton::clicked, this, &SingleVideoPanel::onGetTranscription);
    connect(m_openFile, &QPushButton::clicked, this, &SingleVideoPanel::onOpenCaptionFile);
    connect(m_copy, &QPushButton::clicked, this, &SingleVideoPanel::onCopy);
    connect(m_save, &QPushButton::clicked, this, &SingleVideoPanel::onSave);
    // Cancel goes straight to the session; its enabled state follows onBusyChanged.
    connect(m_cancelRequest, &QPushButton::clicked, &m_session, &CaptionSession::cancel);
    // textEdited fires only for user edits, so neither the session setting the ID through
    // videoIdChanged nor onFinished clearing it clears the transcript.
    connect(m_videoId, &QLineEdit::textEdited, this, &SingleVideoPanel::onVideoIdEdited);
    // Choosing another language re-checks Save, since a fetched transcript is savable only under
    // the language it was fetched in.
    connect(m_languages, &QComboBox::currentTextChanged, this, &SingleVideoPanel::updateSave);
    connect(m_support, &SupportPanel::copyRequested, this, &SingleVideoPanel::onCopySupportLog);
    connect(m_support, &SupportPanel::ticketRequested, this, &SingleVideoPanel::onOpenTicket);

    connect(&m_session, &CaptionSession::videoIdChanged, m_videoId, &QLineEdit::setText);
    connect(&m_session, &CaptionSession::languagesListed, this, &SingleVideoPanel::onLanguagesListed);
    connect(&m_session, &CaptionSession::transcriptFetched, m_view, &QPlainTextEdit::setPlainText);
    connect(&m_session, &CaptionSession::supportModeStarted, this, &SingleVideoPanel::onSupportModeStarted);
    connect(&m_session, &CaptionSession::supportLogChanged, m_support, &SupportPanel::setLog);
    connect(&m_session, &CaptionSession::supportButtonsEnabledChanged, m_support,
            &SupportPanel::setButtonsEnabled);
    connect(&m_session, &CaptionSession::busyChanged, this, &SingleVideoPanel::onBusyChanged);
    connect(&m_session, &CaptionSession::finished, this, &SingleVideoPanel::onFinished);
    connect(&m_session, &CaptionSession::statusChanged, m_status, &QLabel::setText);
    // Save starts disabled, because all three transcript strings are still empty.
    updateSave();
    m_videoId->setFocus(); // where the user starts, once the window is active
}

QLayout* SingleVideoPanel::createRequestRows(CaptionSourceChoice* choice)
{
    m_videoId = new QLineEdit(this);
    m_videoId->setObjectName(u"videoIdField"_s);
    m_getList = panelparts::button(u"getLanguagesButton"_s, videotexts::kGetList, this);
    // The long captions get some air on either side.
    m_getList->setMinimumWidth(m_getList->sizeHint().width() + 2 * fontMetrics().averageCharWidth());
    m_languages = new QComboBox(this);
    m_languages->setObjectName(u"languageList"_s);
    m_languages->setEditable(true);
    m_languages->setInsertPolicy(QComboBox::NoInsert);
    m_languages->setStyleSheet(u"QComboBox { background-color: #FFFFC0; }"_s);
    m_languages->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_getTranscription = panelparts::button(u"getTranscriptionButton"_s, videotexts::kGetTranscription, this);
    m_cancelRequest = panelparts::button(u"cancelRequestButton"_s, videotexts::kCancel, this);
    m_cancelRequest->setEnabled(false);

    auto* grid = new QGridLayout;
    // The source's label stays beside the list when the note line beneath it shows.
    auto* sourceLabel =
        label(u"captionSourceLabel"_s, videotexts::kCaptionSourceLabel, choice->comboBox(), this);
    // Matching the combo's height and aligning to the top keep the label level with the combo
    // rather than centred against the combo plus its note.
    sourceLabel->setMinimumHeight(choice->comboBox()->sizeHint().height());
    grid->addWidget(sourceLabel, 0, 0, Qt::AlignTop);
    // Row 0 holds the choice across columns 1 to 3; below it, column 3 holds only Cancel.
    grid->addWidget(choice, 0, 1, 1, 3);
    grid->addWidget(label(u"videoIdLabel"_s, videotexts::kVideoIdLabel, m_videoId, this), 1, 0);
    grid->addWidget(m_videoId, 1, 1);
    grid->addWidget(m_getList, 1, 2);
    grid->addWidget(label(u"languagesLabel"_s, videotexts::kLanguagesLabel, m_languages, this), 2, 0);
    grid->addWidget(m_languages, 2, 1);
    grid->addWidget(m_getTranscription, 2, 2);
    grid->addWidget(m_cancelRequest, 2, 3);
    // Only column 1, holding the ID field and the language list, takes the extra width.
    grid->setColumnStretch(1, 1);
    return grid;
}

QLayout* SingleVideoPanel::createViewRow()
{
    auto* viewLabel = new QLabel(videotexts::kViewLabel, this);
    viewLabel->setObjectName(u"viewLabel"_s);
    m_viewTabs = new QTabBar(this);
    m_viewTabs->setObjectName(u"viewTabs"_s);
    m_viewTabs->addTab(videotexts::kTextOnly);
    m_viewTabs->setDrawBase(false);
    m_viewTabs->setAccessibleName(QString(videotexts::kViewLabel).remove(u':'));
    m_openFile = panelparts::button(u"openCaptionFileButton"_s, videotexts::kOpenCaptionFile, this);
    // Padded by two average character widths, as the Get list button is.
    m_openFile->setMinimumWidth(m_openFile->sizeHint().width() + 2 * fontMetrics().averageCharWidth());
    m_copy = panelparts::button(u"copyButton"_s, videotexts::kCopy, this);
    m_save = panelparts::button(u"saveButton"_s, videotexts::kSave, this);

    m_status = new QLabel(this);
    m_status->setObjectName(u"statusLine"_s);
    // The ignored horizontal policy lets a long status shrink into the space left, rather than
    // widening the row.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* row = new QHBoxLayout;
    row->addWidget(viewLabel);
    row->addWidget(m_viewTabs, 0, Qt::AlignBottom);
    row->addWidget(m_status, 1);
    row->addWidget(m_openFile);
    row->addWidget(m_copy);
    row->addWidget(m_save);
    return row;
}

QWidget* SingleVideoPanel::createContent()
{
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(u"transcriptView"_s);
    m_view->setAccessibleName(videotexts::kContentName);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont viewFont(u"Verdana"_s);
    viewFont.setPointSizeF(9.75);
    m_view->setFont(viewFont);
    m_support = new SupportPanel(this);
    // The view is added first and so is shown first; onSupportModeStarted switches to the support
    // panel.
    m_content = new QStackedWidget(this);
    m_content->addWidget(m_view);
    m_content->addWidget(m_support);
    return m_content;
}

void SingleVideoPanel::onGetList()
{
    m_session.listCaptionTracks(m_videoId->text());
}

void SingleVideoPanel::onGetTranscription()
{
    // The language sent is the combo's current text, which the user may also have typed, since the
    // list is editable.
    m_session.getTranscription(m_videoId->text(), m_languages->currentText());
}

void SingleVideoPanel::onOpenCaptionFile()
{
    const std::optional<QString> path = m_services.messages.openFileName(
        videotexts::kOpenCaptionFileTitle, m_captionFolder, videotexts::kCaptionFileFilter);
    if (!path)
        return;
    // The folder is remembered before opening, so the next chooser starts there whether or not the
    // file opens.
    m_captionFolder = QFileInfo(*path).absolutePath();
    m_session.openCaptionFile(*path);
}

void SingleVideoPanel::onCopy()
{
    // The text goes through withArticleLineEnds before it reaches the clipboard.
    m_services.clipboard.setText(withArticleLineEnds(m_view->toPlainText()));
}

void SingleVideoPanel::onSave()
{
    // The same rule that enables the button is checked again before anything is saved.
    if (!isSavable())
        return;
    // A transcript from a caption file has no video ID; the file stands for it.
    const std::optional<SavedArticle> saved =
        saveTranscriptAsArticle(m_openedFile.isEmpty() ? m_fetchedId : m_openedFile, m_view->toPlainText(),
                                m_articleFolder(), m_services.messages);
    // When no article comes back, nothing is emitted and the status is left as it was.
    if (!saved)
        return;
    Q_EMIT articleSaved(*saved);
    m_status->setText(QString(videotexts::kSavedAs).arg(saved->fileName));
}

void SingleVideoPanel::onCopySupportLog()
{
    m_services.clipboard.setText(m_session.supportLog());
    m_status->setText(videotexts::kSupportLogCopied);
}

void SingleVideoPanel::onFinished(const CaptionOutcome& outcome)
{
    // A fetch records what the view now shows. A listing leaves the three strings alone, and any
    // other outcome forgets the transcript.
    if (outcome.kind == CaptionOutcome::Kind::Fetched) {
        m_fetchedId = outcome.videoId;
        m_fetchedCode = outcome.languageCode;
        m_openedFile = outcome.captionFile;
    } else if (outcome.kind != CaptionOutcome::Kind::Listed) {
        m_fetchedId.clear();
        m_fetchedCode.clear();
        m_openedFile.clear();
    }
    // Example: a fetch that came from a caption file leaves m_openedFile set and the ID and code
    // empty, so Save then depends only on the ID field staying blank.
    if (!m_openedFile.isEmpty()) {
        // The ID and the languages shown belong to no caption file.
        m_videoId->clear();
        m_languages->clear();
        m_status->setText(QString(videotexts::kCaptionFileOpened).arg(QFileInfo(m_openedFile).fileName()));
    }
    updateSave();
}

void SingleVideoPanel::onVideoIdEdited()
{
    // The languages and the transcript belong to the ID that was there before.
    if (videoIdOf(m_videoId->text()) == m_fetchedId && !m_fetchedId.isEmpty())
        return updateSave();
    m_languages->clear();
    clearTranscript();
}

// With all three strings empty, isSavable is false until the next fetch or opened file.
void SingleVideoPanel::clearTranscript()
{
    m_view->clear();
    m_fetchedId.clear();
    m_fetchedCode.clear();
    m_openedFile.clear();
    updateSave();
}

bool SingleVideoPanel::isSavable() const
{
    // A caption file's transcript is saved until an ID is typed; text fetched for a video only while
    // the ID and the language shown are the ones it was fetched for.
    if (!m_openedFile.isEmpty())
        return !m_session.isBusy() && m_videoId->text().trimmed().isEmpty();
    // Example: with ID abc fetched in one language, picking a list entry whose language code
    // differs disables Save, and picking the original entry enables it again.
    return !m_fetchedId.isEmpty() && !m_session.isBusy() && videoIdOf(m_videoId->text()) == m_fetchedId &&
           languageCodeOf(m_languages->currentText()) == m_fetchedCode;
}

void SingleVideoPanel::updateSave()
{
    m_save->setEnabled(isSavable());
}

void SingleVideoPanel::onOpenTicket()
{
    m_services.launcher.openAddress(videotexts::kSupportPage);
}

void SingleVideoPanel::onLanguagesListed(const QStringList& entries)
{
    // A new list belongs to another listing: the transcript of the last one goes.
    clearTranscript();
    m_languages->clear();
    m_languages->addItems(entries);
    // An empty listing leaves the list with no current item and empty text.
    m_languages->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

void SingleVideoPanel::onBusyChanged(bool busy)
{
    // While busy, the request buttons are off and Cancel is on; the status is cleared as a request
    // starts.
    m_getList->setEnabled(!busy);
    m_getTranscription->setEnabled(!busy);
    m_openFile->setEnabled(!busy);
    m_cancelRequest->setEnabled(busy);
    if (busy)
        m_status->clear();
    // isSavable refuses while the session is busy, so Save follows the busy state too.
    updateSave();
}

void SingleVideoPanel::onSupportModeStarted()
{
    // The transcript view is only hidden here, not cleared.
    m_content->setCurrentWidget(m_support);
}

} // namespace morvane
