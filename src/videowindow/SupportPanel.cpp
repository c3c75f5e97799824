/*
 * Builds the support panel: a bold heading, wrapped instructions, a read-only log that always
 * shows its scroll bar, and the copy and ticket buttons beneath them. The buttons only emit
 * copyRequested and ticketRequested. The owner does the work and pushes the log and the buttons'
 * enabled state back through setLog and setButtonsEnabled.
 */
#include "videowindow/SupportPanel.h"

#include "video/VideoTexts.h"
#include "widgets/PanelParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {
SupportPanel::SupportPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"supportPanel"_s);

    auto* heading = new QLabel(videotexts::kDebugWindow, this);
    heading->setObjectName(u"supportHeading"_s);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(u"color: #000080;"_s);

    auto* instructions = new QLabel(videotexts::kDebugInstructions, this);
    instructions->setObjectName(u"supportInstructions"_s);
    instructions->setWordWrap(true);

    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(u"supportLog"_s);
    m_log->setAccessibleName(videotexts::kSupportLogName);
    // Read-only, because the log arrives only through setLog.
    m_log->setReadOnly(true);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    m_copy = panelparts::button(u"copySupportLogButton"_s, videotexts::kCopySupportLog, this,
                                panelparts::ButtonLook::Bold);
    m_ticket = panelparts::button(u"openTicketButton"_s, videotexts::kOpenTicket, this,
                                  panelparts::ButtonLook::Bold);
    connect(m_copy, &QPushButton::clicked, this, &SupportPanel::copyRequested);
    connect(m_ticket, &QPushButton::clicked, this, &SupportPanel::ticketRequested);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_copy);
    buttons->addWidget(m_ticket);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(instructions);
    // The log takes all the extra height.
    layout->addWidget(m_log, 1);
    layout->addLayout(buttons);
}

void SupportPanel::setLog(const QString& log)
{
    // Replaces the whole log rather than appending to it.
    m_log->setPlainText(log);
}

void SupportPanel::setButtonsEnabled(bool enabled)
{
    // Both buttons are switched on or off together.
    m_copy->setEnabled(enabled);
    m_ticket->setEnabled(enabled);
}

} // namespace morvane
