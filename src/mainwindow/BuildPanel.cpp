/*
 * Lays out step three: a framed rewrite option with indented notes, a read-only field for the
 * output folder with a change button, and a centred row of four large buttons. The panel keeps no
 * build state of its own. Each button only emits a signal for the owner, which sends state back
 * through setRewriteArticles, setOutputFolder and setPreviewAvailable.
 */
#include "mainwindow/BuildPanel.h"

#include "mainwindow/MainWindowTexts.h"
#include "mainwindow/PublishDialogTexts.h"
#include "widgets/PanelParts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

QPushButton* bigButton(const QString& text, const QString& name, QWidget* parent)
{
    QPushButton* button = panelparts::button(name, text, parent, panelparts::ButtonLook::Bold);
    // Every button in the row gets the same bold look and a minimum size of 150 by 40 pixels.
    button->setMinimumSize(150, 40);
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
    // Toggled also fires when setRewriteArticles changes the box, so loading a set-up that changes
    // the option reports a change too.
    connect(m_rewrite, &QCheckBox::toggled, this, &BuildPanel::contentChanged);
    auto* spinnerLayout = new QVBoxLayout(spinner);
    spinnerLayout->addWidget(m_rewrite);
    for (const QString& line :
         {mainwindowtexts::kRewriteNote, mainwindowtexts::kRewriteChecks, mainwindowtexts::kRewriteComment}) {
        QLabel* label = panelparts::note(line, spinner);
        // The 22-pixel left margin indents the notes past the check box.
        label->setContentsMargins(22, 0, 0, 0);
        spinnerLayout->addWidget(label);
    }

    auto* outputLabel = new QLabel(mainwindowtexts::kOutputFolder, this);
    m_outputFolder = new QLineEdit(this);
    m_outputFolder->setObjectName(u"outputFolderField"_s);
    // The folder can only change through the change button's signal, whose handler then calls
    // setOutputFolder.
    m_outputFolder->setReadOnly(true);
    m_outputFolder->setAccessibleName(mainwindowtexts::kOutputFolder);
    outputLabel->setBuddy(m_outputFolder);
    QPushButton* changeOutput =
        panelparts::button(u"changeOutputFolderButton"_s, mainwindowtexts::kChangeOutputFolder, this);
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(outputLabel);
    outputRow->addWidget(m_outputFolder, 1);
    outputRow->addWidget(changeOutput);
    m_outputFolder->setToolTip(mainwindowtexts::kOutputFolderNote);

    auto* openOutput = bigButton(mainwindowtexts::kOpenOutputFolder, u"openOutputFolderButton"_s, this);
    m_preview = bigButton(mainwindowtexts::kPreviewSite, u"previewSiteButton"_s, this);
    // Preview stays disabled until the owner calls setPreviewAvailable(true).
    m_preview->setEnabled(false);

    // Publishing comes after the build, at the end of the row of buttons.
    auto* publish = bigButton(publishdialogtexts::kPublishSite, u"publishSiteButton"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch();
    buttons->addWidget(m_build);
    buttons->addWidget(openOutput);
    buttons->addWidget(m_preview);
    buttons->addWidget(publish);
    buttons->addStretch();

    // The Tab key follows the eye: the option first, then the buttons from left to right.
    setTabOrder(m_rewrite, m_build);
    setTabOrder(m_build, openOutput);
    setTabOrder(openOutput, m_preview);
    setTabOrder(m_preview, publish);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(spinner);
    layout->addSpacing(8);
    layout->addLayout(outputRow);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(publish, &QPushButton::clicked, this, &BuildPanel::publishRequested);

    panelparts::boldTitle(spinner);
    panelparts::boldTitle(this);

    connect(m_build, &QPushButton::clicked, this, &BuildPanel::buildRequested);
    connect(openOutput, &QPushButton::clicked, this, &BuildPanel::openOutputRequested);
    connect(m_preview, &QPushButton::clicked, this, &BuildPanel::previewRequested);
    connect(changeOutput, &QPushButton::clicked, this, &BuildPanel::outputFolderChangeRequested);
}

void BuildPanel::setRewriteArticles(bool rewrite)
{
    m_rewrite->setChecked(rewrite);
}

bool BuildPanel::rewriteArticles() const
{
    return m_rewrite->isChecked();
}

void BuildPanel::setOutputFolder(const QString& folder)
{
    m_outputFolder->setText(folder);
    // Cursor position 0 keeps the start of a long path in view.
    m_outputFolder->setCursorPosition(0);
}

void BuildPanel::setPreviewAvailable(bool available)
{
    m_preview->setEnabled(available);
}

} // namespace morvane
