#include "videowindow/BulkPanel.h"

#include "titles/TitleTexts.h"
#include "video/BulkImport.h"
#include "video/VideoTexts.h"
#include "videowindow/TitleGeneratorFrame.h"
#include "widgets/PanelParts.h"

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
                     QWidget* parent)
    : QWidget(parent), m_bulk(bulk)
{
    setObjectName(u"bulkPanel"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createLists(), 2);
    m_generator = new TitleGeneratorFrame(services.messages, patternFile, random, this);
    m_generator->hide();
    layout->addWidget(m_generator, 1);
    layout->addLayout(createRunRow());

    setTabOrder(m_videos, m_titles);
    setTabOrder(m_titles, m_openGenerator);
    setTabOrder(m_openGenerator, m_generator);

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

QLayout* BulkPanel::createLists()
{
    auto* videosLabel = wrappedLabel(u"videoListLabel"_s, videotexts::kVideoUrlsLabel, this);
    m_videos = listBox(u"videoList"_s, videosLabel, this);
    auto* manual = wrappedLabel(u"manualNote"_s, videotexts::kReadManual, this);
    auto* titlesLabel = wrappedLabel(u"titleListLabel"_s, videotexts::kTitlesLabel, this);
    m_titles = listBox(u"titleList"_s, titlesLabel, this);
    auto* noSpecial = wrappedLabel(u"noSpecialCharactersNote"_s, videotexts::kNoSpecialCharacters, this);
    m_openGenerator = panelparts::button(u"titleGeneratorButton"_s, titletexts::kOpenGenerator, this);

    auto* grid = new QGridLayout;
    grid->addWidget(videosLabel, 0, 0);
    grid->addWidget(m_videos, 1, 0);
    grid->addWidget(manual, 2, 0);
    grid->addWidget(titlesLabel, 0, 1);
    grid->addWidget(m_titles, 1, 1);
    auto* titleNotes = new QHBoxLayout;
    titleNotes->addWidget(noSpecial, 1);
    titleNotes->addWidget(m_openGenerator, 0, Qt::AlignTop);
    grid->addLayout(titleNotes, 2, 1);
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

void BulkPanel::onOk()
{
    m_bulk.start(m_videos->toPlainText(), m_titles->toPlainText());
}

void BulkPanel::onStop()
{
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
    m_progress->setRange(0, videos);
    m_progress->setValue(number);
}

void BulkPanel::onFinished(const BulkReport& report)
{
    setRunning(false);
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
    m_titles->setEnabled(!running);
    m_openGenerator->setEnabled(!running);
    m_generator->setEnabled(!running);
    m_ok->setEnabled(!running);
    m_cancel->setEnabled(!running);
    m_progress->setVisible(running);
    m_stop->setVisible(running);
    m_stop->setEnabled(running);
    if (running)
        m_stop->setFocus();
}

} // namespace morvane
