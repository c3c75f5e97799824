/*
 * Builds the modal help dialog: a column of word-wrapped labels styled by the local line() helper,
 * with a right-aligned link button among them, inside a scroll area, and a centred "Close" button
 * under it. The link asks the Launcher to open an address; "Close" accepts the dialog. The first
 * size comes from the saved placement, else from the design width and the height the texts need at
 * that width. The placement is saved again whenever the dialog finishes.
 */
#include "mainwindow/HelpWindow.h"

#include "mainwindow/MainWindowTexts.h"
#include "platform/Launcher.h"
#include "widgets/FocusRing.h"
#include "widgets/LinkButton.h"
#include "widgets/WindowPlacement.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// The help window's size at 100% scaling.
constexpr QSize kDesignSize(839, 540);
constexpr QSize kMinimumSize(560, 420);
constexpr qreal kPointSize = 9.75;

// Chooses the styling in line(): Heading is bold, Tip is dark text on a filled yellow background
// with a margin, Warning is dark red text, and Text keeps the label's own colours.
enum class Look { Text, Heading, Tip, Warning };

// Each label is parented to `parent`, so the Qt object tree deletes it. The palette is copied,
// changed only for Tip and Warning, and then set back in every case.
QLabel* line(const QString& text, Look look, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(kPointSize);
    font.setBold(look == Look::Heading);
    label->setFont(font);
    QPalette palette = label->palette();
    if (look == Look::Tip) {
        palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
        palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));
        // Without auto-fill, the Window colour set above is never painted and the tip would show
        // no yellow background.
        label->setAutoFillBackground(true);
        label->setMargin(4);
    } else if (look == Look::Warning) {
        palette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    }
    label->setPalette(palette);
    return label;
}

} // namespace

HelpWindow::HelpWindow(Launcher& launcher, const AppFolders& folders, QWidget* parent) : QDialog(parent)
{
    namespace t = mainwindowtexts;
    setObjectName(u"helpWindow"_s);
    setWindowTitle(t::kHelpCaption);
    setModal(true);
    setSizeGripEnabled(true);

    // The texts scroll when the window is made smaller than they need; "Close" stays in view.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"helpText"_s);
    // A resizable content widget follows the viewport's width, so the labels rewrap as the window
    // narrows. With the horizontal bar off, they wrap instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(30, 20, 30, 8);
    layout->setSpacing(6);
    // Captures `layout` and `content` by reference, so it is used only inside this constructor. A
    // positive spaceBefore adds a spacer above the label on top of the layout's own spacing.
    auto add = [&](const QString& text, Look look, int spaceBefore = 0) {
        if (spaceBefore > 0)
            layout->addSpacing(spaceBefore);
        layout->addWidget(line(text, look, content));
    };
    add(t::kHelpHeading, Look::Heading);
    add(t::kHelpSteps, Look::Text, 6);
    add(t::kHelpTip, Look::Tip, 4);
    add(t::kHelpReadyHeading, Look::Heading, 12);
    add(t::kHelpReady, Look::Text);
    add(t::kHelpImportantHeading, Look::Heading, 12);
    add(t::kHelpImportant, Look::Text);
    add(t::kHelpMetaHeading, Look::Heading, 12);
    add(t::kHelpMeta, Look::Text);
    auto* link = new LinkButton(t::kHelpMetaLink, Qt::blue, content);
    link->setObjectName(u"metaTagsArticleLink"_s);
    QFont linkFont = link->font();
    linkFont.setPointSizeF(kPointSize);
    link->setFont(linkFont);
    layout->addWidget(link, 0, Qt::AlignRight);
    add(t::kHelpTemplateHeading, Look::Heading, 6);
    add(t::kHelpTemplate, Look::Text);
    add(t::kHelpTemplateTags, Look::Text);
    // The three native-separator paths fill the text's placeholders in this order: program data,
    // user data, user images.
    add(t::kHelpTemplateOverride.arg(QDir::toNativeSeparators(folders.programData),
                                     QDir::toNativeSeparators(folders.userData),
                                     QDir::toNativeSeparators(folders.userImages())),
        Look::Text);
    add(t::kHelpNoSupport, Look::Warning, 6);
    // The stretch keeps the texts packed at the top when the window is taller than they need.
    layout->addStretch();
    scroll->setWidget(content);

    auto* close = new QPushButton(t::kClose, this);
    close->setObjectName(u"closeButton"_s);
    close->setMinimumWidth(160);
    // As the default button, "Close" is pressed by Enter.
    close->setDefault(true);
    auto* window = new QVBoxLayout(this);
    // No side or top margin lets the scroll area reach the window's edges; the content's own
    // margins pad the text.
    window->setContentsMargins(0, 0, 0, 16);
    window->setSpacing(8);
    // Stretch 1 gives all extra height to the scroll area; "Close" keeps its own height below it.
    window->addWidget(scroll, 1);
    window->addWidget(close, 0, Qt::AlignHCenter);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // `launcher` is captured by reference and used on every click, so it must outlive the dialog.
    connect(link, &QPushButton::clicked, this,
            [&launcher] { launcher.openAddress(mainwindowtexts::kMetaKeywordsArticle); });
    // Wrapped lines take the height they need at the window's width; the window fits the screen
    // and the user may make it larger or smaller.
    FocusRing::attach(this);
    setMinimumSize(kMinimumSize);
    // Fallback size when no placement is saved: the design width, and the larger of 540 and the
    // layout's height at 839 pixels plus 60. For example, texts needing 600 pixels give 839 x 660,
    // and texts needing 400 pixels keep 839 x 540.
    WindowPlacement::restore(
        this, u"helpWindow"_s,
        QSize(kDesignSize.width(),
              std::max(kDesignSize.height(), layout->totalHeightForWidth(kDesignSize.width()) + 60)));
    // finished is emitted on accept and on reject alike, so the placement is saved however the
    // dialog closes.
    connect(this, &QDialog::finished, this, [this] { WindowPlacement::save(this, u"helpWindow"_s); });
}

} // namespace morvane
