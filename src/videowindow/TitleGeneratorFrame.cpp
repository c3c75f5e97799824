/*
 * A group box where the user enters keywords and generates titles from them, using the pattern
 * file and random engine it was given. Generate runs TitleGenerator::generate synchronously. A
 * batch with no problem is emitted through titlesGenerated and noted in the status line; a problem
 * is shown as a message instead. Close only hides the frame, so the typed keywords stay for the
 * next time it is shown.
 */
#include "videowindow/TitleGeneratorFrame.h"

#include "titles/TitleGenerator.h"
#include "titles/TitleTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {

TitleGeneratorFrame::TitleGeneratorFrame(Messages& messages, QString patternFile, RandomEngine random,
                                         QWidget* parent)
    : QGroupBox(titletexts::kFrameCaption, parent), m_messages(messages),
      m_patternFile(std::move(patternFile)), m_random(random)
{
    setObjectName(u"titleGenerator"_s);
    // The caption is trimmed before it serves as the accessible name.
    setAccessibleName(QString(titletexts::kFrameCaption).trimmed());

    auto* keywordsLabel = new QLabel(titletexts::kKeywordsLabel, this);
    m_keywords = new QPlainTextEdit(this);
    m_keywords->setObjectName(u"keywordList"_s);
    m_keywords->setAccessibleName(titletexts::kKeywordsLabel);
    // Tab moves focus out of the keyword box instead of inserting a tab character.
    m_keywords->setTabChangesFocus(true);
    keywordsLabel->setBuddy(m_keywords);
    auto* advice = new QLabel(titletexts::kKeywordsAdvice, this);
    advice->setWordWrap(true);

    auto* generate = new QPushButton(titletexts::kGenerate, this);
    generate->setObjectName(u"generateTitlesButton"_s);
    generate->setAccessibleName(titletexts::kGenerate);
    auto* close = new QPushButton(titletexts::kClose, this);
    close->setObjectName(u"closeGeneratorButton"_s);
    close->setAccessibleName(titletexts::kClose);
    connect(generate, &QPushButton::clicked, this, &TitleGeneratorFrame::onGenerate);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    m_status = new QLabel(this);
    m_status->setObjectName(u"generatorStatus"_s);
    m_status->setWordWrap(true);
    // Ignored horizontally, so a long status wraps within the space left beside the buttons.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(generate);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(keywordsLabel);
    layout->addWidget(m_keywords, 1);
    layout->addWidget(advice);
    layout->addLayout(buttons);
}

void TitleGeneratorFrame::onGenerate()
{
    const TitleGenerator::Batch batch =
        TitleGenerator::generate(m_keywords->toPlainText(), m_patternFile, m_random);
    // On any problem, the old status is cleared, no titles are emitted, and the batch's own title
    // and message are shown.
    if (batch.problem != TitleGenerator::Batch::Problem::None) {
        m_status->clear();
        m_messages.information(batch.messageTitle, batch.message);
        return;
    }
    Q_EMIT titlesGenerated(batch.titles);
    m_status->setText(titletexts::kGenerated);
}

} // namespace morvane
