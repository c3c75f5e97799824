#include "mainwindow/BuildPanel.h"

#include "mainwindow/MainWindowTexts.h"
#include "widgets/PanelParts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

QPushButton* bigButton(const QString& text, const QString& name, QWidget* parent)
{
    QPushButton* button = panelparts::button(name, text, parent, panelparts::ButtonLook::Bold);
    button->setMinimumSize(200, 40);
    return button;
}

} // namespace

BuildPanel::BuildPanel(QWidget* parent)
    : QGroupBox(mainwindowtexts::kStepTitles[2], parent),
      m_build(bigButton(mainwindowtexts::kBuildSite, u"buildButton"_s, this))
{
    setObjectName(u"buildPanel"_s);

    auto* spinner = new QGroupBox(mainwindowtexts::kRewriteFrame, this);
    spinner->setObjectName(u"rewriteFrame"_s);
    m_rewrite = new QCheckBox(mainwindowtexts::kRewriteArticles, spinner);
    m_rewrite->setObjectName(u"rewriteArticlesBox"_s);
    auto* spinnerLayout = new QVBoxLayout(spinner);
    spinnerLayout->addWidget(m_rewrite);
    for (const QString& line :
         {mainwindowtexts::kRewriteNote, mainwindowtexts::kRewriteChecks, mainwindowtexts::kRewriteComment}) {
        QLabel* label = panelparts::note(line, spinner);
        label->setContentsMargins(22, 0, 0, 0);
        spinnerLayout->addWidget(label);
    }

    auto* openOutput = bigButton(mainwindowtexts::kOpenOutputFolder, u"openOutputFolderButton"_s, this);
    m_preview = bigButton(mainwindowtexts::kPreviewSite, u"previewSiteButton"_s, this);
    m_preview->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_build);
    buttons->addSpacing(12);
    buttons->addWidget(openOutput);
    buttons->addSpacing(12);
    buttons->addWidget(m_preview);
    buttons->addStretch();

    // The Tab key follows the eye: the option first, then the buttons from left to right.
    setTabOrder(m_rewrite, m_build);
    setTabOrder(m_build, openOutput);
    setTabOrder(openOutput, m_preview);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(spinner);
    layout->addSpacing(24);
    layout->addLayout(buttons);
    layout->addStretch();

    panelparts::boldTitle(spinner);
    panelparts::boldTitle(this);

    connect(m_build, &QPushButton::clicked, this, &BuildPanel::buildRequested);
    connect(openOutput, &QPushButton::clicked, this, &BuildPanel::openOutputRequested);
    connect(m_preview, &QPushButton::clicked, this, &BuildPanel::previewRequested);
}

bool BuildPanel::rewriteArticles() const
{
    return m_rewrite->isChecked();
}

void BuildPanel::setPreviewAvailable(bool available)
{
    m_preview->setEnabled(available);
}

} // namespace morvane
