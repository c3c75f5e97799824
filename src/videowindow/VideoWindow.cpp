#include "videowindow/VideoWindow.h"

#include "titles/TitleGenerator.h"
#include "video/ArticleSaving.h"
#include "video/BulkImport.h"
#include "video/TimedTextClient.h"
#include "video/TimedTextFormat.h"
#include "video/VideoTexts.h"
#include "videowindow/BulkPanel.h"
#include "videowindow/SingleVideoPanel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

Q_LOGGING_CATEGORY(lcVideoWindow, "morvane.video.window")

constexpr int kHeaderHeight = 55;
constexpr std::chrono::milliseconds kBlinkInterval{1000};

QLabel* headerLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

VideoWindow::VideoWindow(Services services, Mode mode, QString applicationFolder,
                         std::function<QString()> articleFolder, std::unique_ptr<CaptionSource> source,
                         RandomEngine random, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_mode(mode), m_source(std::move(source))
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(videotexts::kWindowTitle);
    m_session = new CaptionSession(*m_source, m_services.messages, mode, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createHeader());
    if (mode == Mode::Bulk) {
        m_bulk = new BulkImport(*m_session, m_services.messages, m_services.timing, std::move(articleFolder),
                                this);
        // The header shows a video's progress before the panel does; the final message comes once
        // the panel is back at rest.
        connect(m_bulk, &BulkImport::started, this, &VideoWindow::onBulkStarted);
        connect(m_bulk, &BulkImport::videoStarted, this, &VideoWindow::onBulkVideoStarted);
        auto* panel =
            new BulkPanel(*m_bulk, m_services, TitleGenerator::patternFile(applicationFolder), random, this);
        layout->addWidget(panel, 1);
        connect(m_bulk, &BulkImport::finished, this, &VideoWindow::onBulkFinished);
        connect(panel, &BulkPanel::cancelRequested, this, &QWidget::close);
        connect(m_bulk, &BulkImport::articleSaved, this,
                [this](const QString& fileName, const QString& folder) {
                    Q_EMIT articleSaved(fileName, folder, -1);
                });
        setWindowModality(Qt::ApplicationModal);
    } else {
        auto* panel = new SingleVideoPanel(*m_session, m_services, std::move(articleFolder), this);
        layout->addWidget(panel, 1);
        connect(panel, &SingleVideoPanel::articleSaved, this, &VideoWindow::onArticleSaved);
        connect(m_session, &CaptionSession::busyChanged, this, &VideoWindow::onBusyChanged);
    }
    // Opens maximized; this is its size once the user restores it.
    resize(QSize(900, 620).expandedTo(sizeHint()));
    setWindowState(Qt::WindowMaximized);
}

VideoWindow::~VideoWindow()
{
    // The run and the session work through the caption source, which goes first.
    delete m_bulk;
    delete m_session;
}

std::unique_ptr<CaptionSource> VideoWindow::defaultCaptionSource()
{
    QUrl base(QString(videotexts::kDefaultTimedTextBase));
    const QString configured = qEnvironmentVariable(videotexts::kTimedTextBaseVariable);
    if (!configured.isEmpty()) {
        const QUrl url(configured, QUrl::StrictMode);
        if (isUsableBase(url))
            base = url;
        else
            qCWarning(lcVideoWindow) << videotexts::kTimedTextBaseVariable
                                     << "is no http or https address:" << configured << "- using"
                                     << base.toString();
    }
    return std::make_unique<TimedTextClient>(base);
}

QWidget* VideoWindow::createHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(u"Picture2"_s);
    header->setFixedHeight(kHeaderHeight);
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(u"#Picture2 { background-color: #400040; } #Picture2 QLabel { color: white; }"_s);

    auto* appName = headerLabel(u"lblAppName1"_s, videotexts::kWindowTitle, header);
    QFont appFont(u"Trebuchet MS"_s);
    appFont.setPointSizeF(15.75);
    appFont.setBold(true);
    appName->setFont(appFont);

    m_pleaseWait = headerLabel(u"lblPleaseWait"_s, videotexts::kPleaseWait, header);
    m_pleaseWait->setAlignment(Qt::AlignCenter);
    m_pleaseWait->setStyleSheet(u"QLabel { color: #FFFFC0; font-weight: bold; font-size: 11pt; }"_s);
    QSizePolicy keepPlace = m_pleaseWait->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    keepPlace.setHorizontalPolicy(QSizePolicy::Expanding);
    m_pleaseWait->setSizePolicy(keepPlace);
    m_pleaseWait->hide();
    m_blink = new QTimer(this);
    m_blink->setObjectName(u"tmrPleaseWait"_s);
    m_blink->setInterval(kBlinkInterval);
    connect(m_blink, &QTimer::timeout, this, &VideoWindow::onBlink);

    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 0, 12, 0);
    row->addWidget(appName);
    row->addWidget(m_pleaseWait, 1);
    if (m_mode == Mode::Single) {
        auto* instructions = new QPushButton(videotexts::kInstructions, header);
        instructions->setObjectName(u"lblInstructions"_s);
        instructions->setAccessibleName(videotexts::kInstructions);
        instructions->setFlat(true);
        instructions->setCursor(Qt::PointingHandCursor);
        instructions->setStyleSheet(
            u"QPushButton { color: white; font-weight: bold; text-decoration: underline; "
            u"border: none; padding: 4px; } QPushButton:focus { border: 1px dotted white; }"_s);
        connect(instructions, &QPushButton::clicked, this, &VideoWindow::onInstructions);
        row->addWidget(instructions);
    }
    return header;
}

void VideoWindow::closeEvent(QCloseEvent* event)
{
    // Closing during a run ends it here: the request under way is dropped and nothing more is saved.
    if (m_bulk)
        m_bulk->abort();
    m_session->cancel();
    m_blink->stop();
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
    m_pleaseWait->setVisible(busy);
}

void VideoWindow::onBulkStarted(int)
{
    m_pleaseWait->setText(videotexts::kBulkStarting);
    m_pleaseWait->show();
    m_blink->start();
}

void VideoWindow::onBulkVideoStarted(int number, int videos)
{
    m_pleaseWait->setText(QString(videotexts::kBulkProgress).arg(number).arg(videos));
}

void VideoWindow::onBulkFinished(const BulkReport& report)
{
    m_blink->stop();
    m_pleaseWait->setText(videotexts::kBulkIdle);
    m_pleaseWait->hide();
    m_services.messages.information(
        report.stopped() ? videotexts::kTitleBulkStopped : videotexts::kTitleBulkDone, report.message());
    Q_EMIT bulkRunFinished(report);
    // A stopped run leaves the window open, with its lists, for another run.
    if (!report.stopped())
        close();
}

void VideoWindow::onBlink()
{
    m_pleaseWait->setVisible(!m_pleaseWait->isVisible());
}

} // namespace morvane
