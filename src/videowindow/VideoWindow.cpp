#include "videowindow/VideoWindow.h"

#include "titles/TitleGenerator.h"
#include "video/ArticleSaving.h"
#include "video/BulkImport.h"
#include "video/VideoTexts.h"
#include "videowindow/BulkPanel.h"
#include "videowindow/CaptionSourceChoice.h"
#include "videowindow/SingleVideoPanel.h"
#include "widgets/FocusRing.h"
#include "widgets/KeyboardParts.h"
#include "widgets/TitleBand.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

constexpr std::chrono::milliseconds kBlinkInterval{1000};
constexpr QSize kPreferredSize(980, 660);
constexpr QSize kMinimumSize(760, 440);

} // namespace

VideoWindow::VideoWindow(Services services, Mode mode, const QString& applicationFolder,
                         std::function<QString()> articleFolder, CaptionSourceFactory sources,
                         RandomEngine random, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_mode(mode), m_sources(std::move(sources)),
      m_choice(new CaptionSourceChoice(this)), m_source(m_sources(m_choice->kind()))
{
    setObjectName(u"videoWindow"_s);
    setWindowTitle(videotexts::kWindowTitle);
    m_session = new CaptionSession(*m_source, m_services.messages, mode, this);
    connect(m_choice, &CaptionSourceChoice::kindChosen, this, &VideoWindow::onSourceChosen);
    connect(m_session, &CaptionSession::finished, this, &VideoWindow::onOutcome);
    connect(m_session, &CaptionSession::busyChanged, this, &VideoWindow::updateChoiceEnabled);
    // Only the single face has the quick help.
    m_band =
        new TitleBand({videotexts::kWindowTitle, mode == Mode::Single ? videotexts::kInstructions : QString(),
                       videotexts::kPleaseWait, QString(), QString()},
                      kBlinkInterval, this);
    connect(m_band, &TitleBand::instructionsRequested, this, &VideoWindow::onInstructions);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_band);
    layout->addWidget(mode == Mode::Bulk ? createBulkFace(std::move(articleFolder), applicationFolder, random)
                                         : createSingleFace(std::move(articleFolder)),
                      1);
    // The text boxes pass the Tab key on: it moves the focus instead of typing a tab, which no
    // transcript, video list or keyword list needs.
    for (auto* view : findChildren<QPlainTextEdit*>())
        view->setTabChangesFocus(true);
    for (auto* view : findChildren<QTextEdit*>())
        view->setTabChangesFocus(true);
    FocusRing::attach(this);
    // Resizable down to a 1024 x 600 screen (and 1366 x 768 at 150%); it opens at its last size
    // and place, or else at its preferred size, never larger than the screen.
    setMinimumSize(kMinimumSize);
    WindowPlacement::restore(this, placementKey(), kPreferredSize);
}

QString VideoWindow::placementKey() const
{
    return m_mode == Mode::Bulk ? u"bulkVideoWindow"_s : u"videoWindow"_s;
}

void VideoWindow::keyPressEvent(QKeyEvent* event)
{
    if (!pressFocusedButton(event))
        QWidget::keyPressEvent(event);
}

VideoWindow::~VideoWindow()
{
    // The run and the session work through the caption source, which goes first.
    delete m_bulk;
    delete m_session;
}

QWidget* VideoWindow::createBulkFace(std::function<QString()> articleFolder, const QString& applicationFolder,
                                     RandomEngine random)
{
    m_bulk =
        new BulkImport(*m_session, m_services.messages, m_services.timing, std::move(articleFolder), this);
    // The header blinks while a run lasts; the final message comes once the panel is back at rest.
    connect(m_bulk, &BulkImport::started, this, &VideoWindow::onBulkStarted);
    auto* panel = new BulkPanel(*m_bulk, m_services, TitleGenerator::patternFile(applicationFolder), random,
                                m_choice, this);
    connect(m_bulk, &BulkImport::finished, this, &VideoWindow::onBulkFinished);
    connect(panel, &BulkPanel::cancelRequested, this, &QWidget::close);
    connect(m_bulk, &BulkImport::articleSaved, this, [this](const QString& fileName, const QString& folder) {
        Q_EMIT articleSaved(fileName, folder, -1);
    });
    setWindowModality(Qt::ApplicationModal);
    return panel;
}

QWidget* VideoWindow::createSingleFace(std::function<QString()> articleFolder)
{
    auto* panel = new SingleVideoPanel(*m_session, m_services, std::move(articleFolder), m_choice, this);
    connect(panel, &SingleVideoPanel::articleSaved, this, &VideoWindow::onArticleSaved);
    connect(m_session, &CaptionSession::busyChanged, this, &VideoWindow::onBusyChanged);
    return panel;
}

void VideoWindow::closeEvent(QCloseEvent* event)
{
    // Closing during a run ends it here: the request under way is dropped and nothing more is saved.
    if (m_bulk)
        m_bulk->abort();
    m_session->cancel();
    m_band->stopBlinking();
    WindowPlacement::save(this, placementKey());
    event->accept();
}

void VideoWindow::onInstructions()
{
    m_services.messages.information(videotexts::kTitleQuickInfo, videotexts::kQuickInfo);
}

void VideoWindow::onArticleSaved(const SavedArticle& article)
{
    Q_EMIT articleSaved(article.fileName, article.folder, m_activeSlot);
}

void VideoWindow::onBusyChanged(bool busy)
{
    if (busy)
        m_band->showSteady(videotexts::kPleaseWait);
    else
        m_band->endSteady(videotexts::kPleaseWait);
}

void VideoWindow::onBulkStarted(int)
{
    updateChoiceEnabled();
    // The band keeps a short caption, so the window keeps its width; the panel tells the progress.
    m_band->setCaption(videotexts::kPleaseWait);
    m_band->startBlinking();
}

void VideoWindow::onBulkFinished(const BulkReport& report)
{
    updateChoiceEnabled();
    m_band->stopBlinking();
    m_band->setCaption(videotexts::kBulkIdle);
    m_services.messages.information(report.title(), report.message());
    Q_EMIT bulkRunFinished(report);
    // The window stays open with its lists, for another run or to go on after a stop.
}

void VideoWindow::onSourceChosen(CaptionSourceKind kind)
{
    // The choice cannot change while a request or a run is under way; the next one uses the new source.
    std::unique_ptr<CaptionSource> chosen = m_sources(kind);
    m_session->setSource(*chosen);
    m_source = std::move(chosen);
}

void VideoWindow::onOutcome(const CaptionOutcome& outcome)
{
    if (outcome.kind == CaptionOutcome::Kind::RequestFailed)
        m_choice->noteRequestFailed();
}

void VideoWindow::updateChoiceEnabled()
{
    m_choice->setEnabled(!m_session->isBusy() && !(m_bulk && m_bulk->isRunning()));
}

} // namespace morvane
