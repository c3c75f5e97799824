/*
 * Builds the coloured band across a window's top: the bold name, a row of link buttons, and a
 * right-hand status column with a caption label above a progress bar. Both status widgets start
 * hidden and keep their space when hidden, so showing, hiding or blinking them never shifts the
 * row. The caption has two modes that share one label: after startBlinking the timer toggles it,
 * and while the timer runs showSteady and endSteady change only its text. addMenu puts menu
 * buttons into the same row as the Instructions link.
 */
#include "widgets/TitleBand.h"

#include "widgets/LinkButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

const QColor kBandColour(0x40, 0x00, 0x40);
const QColor kPleaseWaitColour(0xFF, 0xFF, 0xC0);

} // namespace

TitleBand::TitleBand(const Texts& texts, std::chrono::milliseconds blinkInterval, QWidget* parent)
    : QWidget(parent), m_links(new QHBoxLayout), m_pleaseWait(new QLabel(texts.pleaseWait, this)),
      m_progress(new QProgressBar(this)), m_blink(new QTimer(this))
{
    setObjectName(u"titleBand"_s);
    setAutoFillBackground(true);
    QPalette band = palette();
    band.setColor(QPalette::Window, kBandColour);
    band.setColor(QPalette::WindowText, Qt::white);
    setPalette(band);

    m_blink->setObjectName(u"blinkTimer"_s);
    m_blink->setInterval(blinkInterval);
    // Each tick flips the label's visibility, so one on-and-off cycle takes two intervals; for
    // example, 500 ms gives one blink each second.
    connect(m_blink, &QTimer::timeout, this, [this] { m_pleaseWait->setVisible(m_pleaseWait->isHidden()); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 4, 16, 4);
    layout->setSpacing(24);
    QLabel* name = createNameLabel(texts.name);
    layout->addWidget(name);
    // As tall as the name needs with a margin of half its height: in proportion at any scale.
    const int nameHeight = QFontMetrics(name->font()).height();
    // With a name 20 pixels high, 20 * 7 / 4 = 35 falls under the floor of 42; with a name 32
    // pixels high the band is 56 high.
    setFixedHeight(std::max(42, nameHeight * 7 / 4));
    m_links->setSpacing(16);
    // With an empty caption the link row holds only the buttons that addMenu adds later.
    if (!texts.instructions.isEmpty()) {
        auto* instructions = new LinkButton(texts.instructions, Qt::white, this);
        instructions->setObjectName(u"instructionsLink"_s);
        connect(instructions, &QPushButton::clicked, this, &TitleBand::instructionsRequested);
        m_links->addWidget(instructions, 0, Qt::AlignVCenter);
    }
    layout->addLayout(m_links);
    layout->addStretch();
    layout->addLayout(createStatus(texts));
}

void TitleBand::addMenu(QMenu* menu)
{
    // Mnemonic markers are dropped from the menu title, so "&Tools" shows as "Tools".
    auto* button = new LinkButton(menu->title().remove(u'&'), Qt::white, this);
    button->setObjectName(menu->objectName() + u"Button"_s);
    button->setMenu(menu);
    m_links->addWidget(button, 0, Qt::AlignVCenter);
    // window() is the band itself until the band sits in a window, so call this only after the
    // band has been placed; otherwise the shortcuts attach to the band.
    window()->addActions(menu->actions());
}

QLabel* TitleBand::createNameLabel(const QString& text)
{
    auto* name = new QLabel(text, this);
    name->setObjectName(u"appNameLabel"_s);
    QFont nameFont = name->font();
    nameFont.setPointSizeF(15.75);
    nameFont.setBold(true);
    name->setFont(nameFont);
    return name;
}

QLayout* TitleBand::createStatus(const Texts& texts)
{
    m_pleaseWait->setObjectName(u"pleaseWaitLabel"_s);
    m_pleaseWait->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = m_pleaseWait->font();
    bold.setBold(true);
    m_pleaseWait->setFont(bold);
    QPalette wait = m_pleaseWait->palette();
    wait.setColor(QPalette::WindowText, kPleaseWaitColour);
    m_pleaseWait->setPalette(wait);
    // Blinking must not move the progress bar under the label.
    QSizePolicy keepSpace = m_pleaseWait->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    m_pleaseWait->setSizePolicy(keepSpace);
    m_pleaseWait->hide();

    m_progress->setObjectName(u"buildProgress"_s);
    m_progress->setAccessibleName(texts.progressName);
    m_progress->setFormat(texts.progressFormat);
    m_progress->setFixedSize(240, 18);
    // The bar also keeps its space when hidden, so the caption above it stays put as the bar comes
    // and goes.
    QSizePolicy keepProgressSpace = m_progress->sizePolicy();
    keepProgressSpace.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keepProgressSpace);
    m_progress->hide();

    auto* status = new QVBoxLayout;
    status->setSpacing(2);
    status->addWidget(m_pleaseWait, 0, Qt::AlignRight);
    status->addWidget(m_progress, 0, Qt::AlignRight);
    return status;
}

void TitleBand::showSteady(const QString& caption)
{
    m_pleaseWait->setText(caption);
    // While the timer runs it decides visibility; the new text appears on the next visible phase.
    if (!isBlinking())
        m_pleaseWait->show();
}

void TitleBand::endSteady(const QString& caption)
{
    m_pleaseWait->setText(caption);
    if (!isBlinking())
        m_pleaseWait->hide();
}

void TitleBand::setCaption(const QString& caption)
{
    m_pleaseWait->setText(caption);
}

void TitleBand::startBlinking()
{
    m_pleaseWait->show();
    m_blink->start();
}

void TitleBand::stopBlinking()
{
    m_blink->stop();
    m_pleaseWait->hide();
}

bool TitleBand::isBlinking() const
{
    return m_blink->isActive();
}

void TitleBand::showProgress(int done, int total)
{
    // The range is set before the value because QProgressBar ignores a value outside its current
    // range; with the format "page %v of %m", done 3 and total 7 read "page 3 of 7".
    m_progress->setRange(0, total);
    m_progress->setValue(done);
    m_progress->show();
}

void TitleBand::hideProgress()
{
    m_progress->hide();
}

} // namespace morvane
