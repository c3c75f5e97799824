/*
 * A panel for bulk import: a list of videos or caption files, a list of titles, a hidden title
 * generator and a row with progress, status, Stop, OK and Cancel. OK hands the raw text of both
 * lists to BulkImport::start; its started, videoStarted and finished signals update the progress
 * and status and, through setRunning, lock or unlock the inputs. The file picker appends full
 * paths to the video list and remembers the last folder it used.
 */
#include "videowindow/BulkPanel.h"

#include "titles/TitleTexts.h"
#include "video/BulkImport.h"
#include "video/VideoTexts.h"
#include "videowindow/CaptionSourceChoice.h"
#include "videowindow/TitleGeneratorFrame.h"
#include "widgets/PanelParts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

QPlainTextEdit* listBox(const QString& name, QLabel* label, QWidget* parent)
{
    // Each entry stays on one line, Tab moves focus instead of typing a tab, and the label's
    // mnemonic focuses the box.
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(label->text());
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    label->setBuddy(box);
    return box;
}

QLabel* wrappedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

BulkPanel::BulkPanel(BulkImport& bulk, Services services, const QString& patternFile, RandomEngine random,
                     CaptionSourceChoice* choice, QWidget* parent)
    : QWidget(parent), m_bulk(bulk), m_messages(services.messages), m_captionFolder(QDir::homePath())
{
    setObjectName(u"bulkPanel"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createSourceRow(choice));
    layout->addLayout(createLists(), 2);
    m_generator = new TitleGeneratorFrame(services.messages, patternFile, random, this);
    // Shown by the generator button; hidden, it takes no space.
    m_generator->hide();
    layout->addWidget(m_generator, 1);
    layout->addLayout(createRunRow());

    // Focus goes from the source list through both lists and their buttons to the generator.
    setTabOrder(choice->comboBox(), m_videos);
    setTabOrder(m_videos, m_addFiles);
    setTabOrder(m_addFiles, m_titles);
    setTabOrder(m_titles, m_openGenerator);
    setTabOrder(m_openGenerator, m_generator);

    connect(m_addFiles, &QPushButton::clicked, this, &BulkPanel::onAddCaptionFiles);
    connect(m_ok, &QPushButton::clicked, this, &BulkPanel::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &BulkPanel::cancelRequested);
    connect(m_stop, &QPushButton::clicked, this, &BulkPanel::onStop);
    connect(m_openGenerator, &QPushButton::clicked, m_generator, &QWidget::show);
    connect(m_generator, &TitleGeneratorFrame::titlesGenerated, this, &BulkPanel::onTitlesGenerated);
    connect(&m_bulk, &BulkImport::started, this, &BulkPanel::onStarted);
    connect(&m_bulk, &BulkImport::videoStarted, this, &BulkPanel::onVideoStarted);
    connect(&m_bulk, &BulkImport::finished, this, &BulkPanel::onFinished);
    m_videos->setFocus(); // where the user starts, once the window is active
}

QLayout* BulkPanel::createSourceRow(CaptionSourceChoice* choice)
{
    auto* label = new QLabel(videotexts::kCaptionSourceLabel, this);
    label->setObjectName(u"captionSourceLabel"_s);
    label->setBuddy(choice->comboBox());
    // The label stays beside the list when the note line beneath it shows.
    label->setMinimumHeight(choice->comboBox()->sizeHint().height());
    auto* row = new QHBoxLayout;
    // Stays at the top when the choice grows taller.
    row->addWidget(label, 0, Qt::AlignTop);
    row->addWidget(choice, 1);
    return row;
}

QLayout* BulkPanel::createLists()
{
    auto* videosLabel = wrappedLabel(u"videoListLabel"_s, videotexts::kVideoUrlsLabel, this);
    m_videos = listBox(u"videoList"_s, videosLabel, this);
    auto* manual = wrappedLabel(u"manualNote"_s, videotexts::kReadManual, this);
    m_addFiles = panelparts::button(u"addCaptionFilesButton"_s, videotexts::kAddCaptionFiles, this);
    auto* titlesLabel = wrappedLabel(u"titleListLabel"_s, videotexts::kTitlesLabel, this);
    m_titles = listBox(u"titleList"_s, titlesLabel, this);
    auto* noSpecial = wrappedLabel(u"noSpecialCharactersNote"_s, videotexts::kNoSpecialCharacters, this);
    m_openGenerator = panelparts::button(u"titleGeneratorButton"_s, titletexts::kOpenGenerator, this);

    auto* grid = new QGridLayout;
    grid->addWidget(videosLabel, 0, 0);
    grid->addWidget(m_videos, 1, 0);
    auto* videoNotes = new QHBoxLayout;
    videoNotes->addWidget(manual, 1);
    videoNotes->addWidget(m_addFiles, 0, Qt::AlignTop);
    grid->addLayout(videoNotes, 2, 0);
    grid->addWidget(titlesLabel, 0, 1);
    grid->addWidget(m_titles, 1, 1);
    auto* titleNotes = new QHBoxLayout;
    titleNotes->addWidget(noSpecial, 1);
    titleNotes->addWidget(m_openGenerator, 0, Qt::AlignTop);
    grid->addLayout(titleNotes, 2, 1);
    // Both lists get half the width; the row with the boxes takes the spare height.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return grid;
}

QLayout* BulkPanel::createRunRow()
{
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(u"bulkProgress"_s);
    m_progress->setAccessibleName(videotexts::kProgressName);
    m_progress->setFormat(videotexts::kBulkProgressBar);
    m_progress->hide();
    m_stop = panelparts::button(u"stopButton"_s, videotexts::kStop, this);
    m_stop->hide();
    m_ok = panelparts::button(u"okButton"_s, videotexts::kOk, this);
    m_cancel = panelparts::button(u"cancelButton"_s, videotexts::kCancel, this);
    // Long texts wrap here instead of widening the window.
    m_status = wrappedLabel(u"bulkStatus"_s, QString(), this);
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_status, 2);
    buttons->addWidget(m_stop);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    return buttons;
}

void BulkPanel::onAddCaptionFiles()
{
    const QStringList files = m_messages.openFileNames(videotexts::kAddCaptionFilesTitle, m_captionFolder,
                                                       videotexts::kCaptionFileFilter);
    if (files.isEmpty())
        return;
    // The next pick starts in the folder of the last file chosen.
    m_captionFolder = QFileInfo(files.last()).absolutePath();
    // One file a line, below what the list holds; a line of the run names a file by its whole path.
    QString lines;
    for (const QString& file : files)
        lines += u'\n' + QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    const QString current = m_videos->toPlainText();
    // A leading newline is needed only behind text that has no line end: "a" with file x gives
    // "a\nx", and "a\n" gives "a\nx" too.
    if (current.isEmpty() || current.endsWith(u'\n'))
        lines.remove(0, 1);
    QTextCursor end = m_videos->textCursor();
    end.movePosition(QTextCursor::End);
    // The cursor is left behind the new paths, which are scrolled into view.
    end.insertText(lines);
    m_videos->setTextCursor(end);
    m_videos->ensureCursorVisible();
}

void BulkPanel::onOk()
{
    m_bulk.start(m_videos->toPlainText(), m_titles->toPlainText());
}

void BulkPanel::onStop()
{
    // One click is enough; setRunning enables the button again when the next run starts.
    m_stop->setEnabled(false);
    m_bulk.stop();
}

void BulkPanel::onStarted(int videos)
{
    m_progress->setRange(0, videos);
    m_progress->setValue(0);
    m_status->setText(videotexts::kBulkStarting);
    setRunning(true);
}

void BulkPanel::onVideoStarted(int number, int videos)
{
    m_status->setText(QString(videotexts::kBulkProgress).arg(number).arg(videos));
    // Video 2 of 5 shows the bar at 2 of 5 while that video is still being handled.
    m_progress->setRange(0, videos);
    m_progress->setValue(number);
}

void BulkPanel::onFinished(const BulkReport& report)
{
    setRunning(false);
    // A stopped run leaves the continue text; a finished one clears the status.
    m_status->setText(report.stopped() ? QString(videotexts::kBulkContinue) : QString());
}

void BulkPanel::onTitlesGenerated(const QStringList& titles)
{
    for (const QString& title : titles)
        m_titles->appendPlainText(title);
    // The titles a run uses are the first ones of the list: those are brought into view.
    QTextCursor top = m_titles->textCursor();
    top.movePosition(QTextCursor::Start);
    m_titles->setTextCursor(top);
    m_titles->ensureCursorVisible();
}

void BulkPanel::setRunning(bool running)
{
    // The lists were read when the run started; while it runs they cannot be changed.
    m_videos->setEnabled(!running);
    m_addFiles->setEnabled(!running);
    m_titles->setEnabled(!running);
    m_openGenerator->setEnabled(!running);
    m_generator->setEnabled(!running);
    m_ok->setEnabled(!running);
    m_cancel->setEnabled(!running);
    m_progress->setVisible(running);
    m_stop->setVisible(running);
    m_stop->setEnabled(running);
    // OK, which had the focus, is now disabled, so the focus goes to Stop.
    if (running)
        m_stop->setFocus();
}

} // namespace morvane
