/*
 * Step one of the window: a folder column (chooser, file list, file count and an open-folder link)
 * and a slot column with one row per featured slot. The panel owns the FeaturedSlots and the
 * ArticleFolder. The list is rebuilt from the ArticleFolder by showFiles when the chooser reports
 * a new folder or the watcher reports that the watched folder changed. Every fill, clear or reset
 * of a slot goes through showSlot, which repaints that row and emits contentChanged. A slot button
 * toggles its slot: it empties a filled one, or fills an empty one from the list's selection.
 */
#include "mainwindow/ArticlePanel.h"

#include "mainwindow/FolderChooser.h"
#include "mainwindow/MainWindowTexts.h"
#include "mainwindow/ProjectTexts.h"
#include "platform/Messages.h"
#include "site/SiteTexts.h"
#include "widgets/ElidedLabel.h"
#include "widgets/LinkButton.h"
#include "widgets/PanelParts.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// An empty slot's caption is red, a filled one's blue.
const QColor kEmptySlotColour(0xFF, 0x00, 0x00);
const QColor kFilledSlotColour(0x00, 0x00, 0xFF);

// The slot button's caption: it fills an empty slot or empties a filled one, and an emptied slot
// asks for the "current" article from then on.
QString slotButtonCaption(int n, bool filled, bool emptiedBefore)
{
    // Three states per slot, with slot 0 as the main article and the others numbered. For example,
    // a filled slot 2 gives kRemoveFeaturedArticle with 2, and an empty slot 0 that was cleared
    // before gives kUseCurrentForMain.
    if (filled)
        return n == 0 ? mainwindowtexts::kRemoveMainArticle : mainwindowtexts::kRemoveFeaturedArticle.arg(n);
    if (emptiedBefore)
        return n == 0 ? mainwindowtexts::kUseCurrentForMain : mainwindowtexts::kUseCurrentForFeatured.arg(n);
    return n == 0 ? mainwindowtexts::kUseSelectedForMain : mainwindowtexts::kUseSelectedForFeatured.arg(n);
}

} // namespace

using panelparts::heading;
using panelparts::note;

ArticlePanel::ArticlePanel(Messages& messages, QWidget* parent)
    : QGroupBox(mainwindowtexts::kStepTitles[0], parent), m_messages(messages),
      m_watcher(new QFileSystemWatcher(this))
{
    setObjectName(u"articlePanel"_s);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 8);
    layout->setSpacing(20);
    // The stretch factors split spare width about 32 to 68 between the folder column and the slot
    // column.
    layout->addWidget(buildFolderColumn(), 32);
    layout->addWidget(buildSlotColumn(), 68);
    // Runs after buildSlotColumn has created the row widgets that showSlot writes to. The
    // contentChanged signals this emits come before the constructor returns, so no outside
    // connection can receive them yet.
    for (int n = 0; n < FeaturedSlots::kCount; ++n)
        showSlot(n);
    countFiles();
    panelparts::boldTitle(this);
    // Any change inside the watched folder re-reads the list through refreshArticles, which keeps
    // the selected file.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ArticlePanel::refreshArticles);
}

QWidget* ArticlePanel::buildFolderColumn()
{
    auto* column = new QWidget(this);
    auto* title = heading(mainwindowtexts::kSelectFolder, column);
    // The chooser takes the heading's text as the accessible name of its path field.
    m_chooser = new FolderChooser(m_messages, title->text(), column);
    title->setBuddy(m_chooser->pathField());

    auto* articlesLabel = new QLabel(mainwindowtexts::kArticles, column);
    m_files = new QListWidget(column);
    m_files->setObjectName(u"articleList"_s);
    m_files->setAccessibleName(articlesLabel->text());
    m_files->setTextElideMode(Qt::ElideMiddle);
    // The filter lets eventFilter clear and restore the list's current row on focus changes.
    m_files->installEventFilter(this);
    articlesLabel->setBuddy(m_files);
    m_folderGone = note(mainwindowtexts::kFolderGone, column);
    m_folderGone->setObjectName(u"folderGoneLabel"_s);
    // The folder-gone note uses the same red as an empty slot's caption.
    QPalette gone = m_folderGone->palette();
    gone.setColor(QPalette::WindowText, kEmptySlotColour);
    m_folderGone->setPalette(gone);
    m_folderGone->hide();

    auto* foundLabel = new QLabel(mainwindowtexts::kFilesFound, column);
    m_filesFound = new QLabel(u"0"_s, column);
    m_filesFound->setObjectName(u"filesFoundLabel"_s);
    m_filesFound->setAccessibleName(foundLabel->text());
    auto* openFolder = new LinkButton(mainwindowtexts::kOpenFolder, Qt::blue, column);
    openFolder->setObjectName(u"openArticleFolderLink"_s);
    auto* found = new QHBoxLayout;
    found->addWidget(foundLabel);
    found->addWidget(m_filesFound);
    found->addStretch();
    found->addWidget(openFolder);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->setSpacing(4);
    layout->addWidget(m_chooser, 3);
    layout->addWidget(articlesLabel);
    layout->addWidget(m_folderGone);
    layout->addWidget(m_files, 2);
    layout->addLayout(found);

    connect(m_chooser, &FolderChooser::folderChanged, this, &ArticlePanel::onFolderChanged);
    // Double-click, or Enter on the selected file: the first empty slot takes it.
    connect(m_files, &QListWidget::activated, this, &ArticlePanel::onArticleActivated);
    connect(openFolder, &QPushButton::clicked, this, &ArticlePanel::onOpenFolder);
    return column;
}

QWidget* ArticlePanel::buildSlotColumn()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(heading(mainwindowtexts::kInstructionsHeading, column));
    layout->addWidget(note(mainwindowtexts::kStep1Instructions, column));
    layout->addSpacing(4);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    int gridRow = 0;
    for (int n = 0; n < FeaturedSlots::kCount; ++n) {
        // A heading goes above slot 0 ("main") and above slot 1 ("featured") only. Slots after 1
        // sit under the featured heading, and each heading takes its own grid row across all three
        // columns.
        if (n <= 1)
            grid->addWidget(
                heading((n == 0 ? mainwindowtexts::kMainArticle : mainwindowtexts::kFeaturedArticles),
                        column),
                gridRow++, 0, 1, 3);
        SlotRow& row = m_rows.at(std::size_t(n));
        row.select = new QPushButton(column);
        row.select->setObjectName(u"slotButton"_s + QString::number(n));
        row.caption = new ElidedLabel(column);
        row.caption->setObjectName(u"slotLabel"_s + QString::number(n));
        QFont bold = row.caption->font();
        bold.setBold(true);
        row.caption->setFont(bold);
        row.fromVideo = new QPushButton(mainwindowtexts::kGetFromVideo, column);
        row.fromVideo->setObjectName(u"getFromVideoButton"_s + QString::number(n));
        row.fromVideo->setAccessibleDescription(mainwindowtexts::kGetFromVideoFor);
        grid->addWidget(row.select, gridRow, 0);
        grid->addWidget(row.caption, gridRow, 1);
        grid->addWidget(row.fromVideo, gridRow++, 2);
        // n is captured by value, so each row's buttons act on their own slot.
        connect(row.select, &QPushButton::clicked, this, [this, n] { onSelectArticle(n); });
        connect(row.fromVideo, &QPushButton::clicked, this, [this, n] { Q_EMIT getFromVideoRequested(n); });
    }
    // Wide enough for every caption the slot buttons take.
    const QFontMetrics metrics(m_rows.front().select->font());
    // The minimum width of the button column is measured on the featured "use selected" caption
    // for slot 4, plus 24 pixels for the button's frame.
    grid->setColumnMinimumWidth(
        0, metrics.horizontalAdvance(mainwindowtexts::kUseSelectedForFeatured.arg(4)) + 24);
    layout->addLayout(grid);

    auto* bulk = new QPushButton(mainwindowtexts::kBulkVideos, column);
    bulk->setObjectName(u"bulkVideoButton"_s);
    // A signal-to-signal connection: the owner handles the bulk video request.
    connect(bulk, &QPushButton::clicked, this, &ArticlePanel::bulkVideoRequested);
    layout->addSpacing(4);
    layout->addWidget(bulk, 0, Qt::AlignLeft);
    layout->addStretch();
    layout->addWidget(note(mainwindowtexts::kStep1Comment, column));
    layout->addWidget(note(mainwindowtexts::kStep1Recommended, column));
    return column;
}

void ArticlePanel::setArticleFolder(const QString& folder)
{
    m_chooser->setFolder(folder);
}

void ArticlePanel::onFolderChanged(const QString& folder)
{
    // Only one folder is watched at a time. The check skips removePaths on an empty list, which
    // makes Qt print a warning.
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    m_articles = ArticleFolder(folder);
    // Adding a path that does not exist fails, so a folder that is already gone is not watched.
    m_watcher->addPath(folder);
    showFiles();
    Q_EMIT contentChanged();
}

void ArticlePanel::refreshArticles()
{
    const QList<QListWidgetItem*> selected = m_files->selectedItems();
    // The name is saved before showFiles clears the list. Only the first selected row is kept, and
    // a file that vanished simply stays unselected.
    const QString keep = selected.isEmpty() ? QString() : selected.first()->text();
    m_articles.refresh();
    showFiles();
    if (!keep.isEmpty())
        selectArticle(keep);
}

bool ArticlePanel::isFolderGone() const
{
    return !QFileInfo(m_articles.folder()).isDir();
}

void ArticlePanel::showFiles()
{
    // A folder that disappeared keeps its path on show and lists nothing until another is chosen.
    const bool gone = isFolderGone();
    m_folderGone->setVisible(gone);
    m_files->clear();
    // A gone folder leaves the list empty, and the file count then shows 0.
    if (!gone)
        m_files->addItems(m_articles.files());
    if (gone)
        m_chooser->revealFolder();
    countFiles();
}

void ArticlePanel::onOpenFolder()
{
    // The native form of the path is used both in the message and in the signal to the window.
    const QString folder = QDir::toNativeSeparators(m_articles.folder());
    if (isFolderGone()) {
        m_messages.information(sitetexts::kTitleError, mainwindowtexts::kFolderMissing.arg(folder));
        return;
    }
    Q_EMIT openFolderRequested(folder);
}

bool ArticlePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The list's current row is where its keyboard focus is: without focus it has none, so screen
    // readers do not hear a row as focused while the focus is elsewhere. The selection stays.
    if (watched == m_files && event->type() == QEvent::FocusOut) {
        // NoUpdate clears only the current index, so the selected row stays selected.
        m_files->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else if (watched == m_files && event->type() == QEvent::FocusIn && !m_files->currentIndex().isValid()) {
        const QModelIndexList selected = m_files->selectionModel()->selectedIndexes();
        if (!selected.isEmpty())
            m_files->selectionModel()->setCurrentIndex(selected.first(), QItemSelectionModel::NoUpdate);
    }
    // The base class's result is returned, so the list still receives its focus events.
    return QGroupBox::eventFilter(watched, event);
}

void ArticlePanel::selectArticle(const QString& fileName)
{
    // The match is exact and case-sensitive. A name that is not listed leaves the list unchanged.
    const QList<QListWidgetItem*> found =
        m_files->findItems(fileName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return;
    m_files->setCurrentItem(found.first());
    m_files->scrollToItem(found.first());
}

void ArticlePanel::countFiles()
{
    m_filesFound->setText(QString::number(m_files->count()));
}

void ArticlePanel::fillSlot(int n, const QString& fileName, const QString& folder)
{
    m_slots.fillSlot(n, fileName, folder);
    showSlot(n);
}

void ArticlePanel::clearSlot(int n)
{
    m_slots.clearSlot(n);
    // From now on this slot's empty button offers the "current" article. setSlots resets this
    // flag.
    m_rows.at(std::size_t(n)).emptiedBefore = true;
    showSlot(n);
}

void ArticlePanel::setSlots(const FeaturedSlots& slots)
{
    m_slots = slots;
    for (int n = 0; n < FeaturedSlots::kCount; ++n) {
        // Loading a new set-up starts every button from its first caption again.
        m_rows.at(std::size_t(n)).emptiedBefore = false;
        showSlot(n);
    }
}

void ArticlePanel::showSlot(int n)
{
    const Slot& slot = m_slots.slot(n);
    const SlotRow& row = m_rows.at(std::size_t(n));
    row.select->setText(slotButtonCaption(n, slot.isFilled(), row.emptiedBefore));
    // An article that went away stays in its slot (the build says it is missing).
    const bool missing = slot.isFilled() && !QFileInfo(slot.path).isFile();
    const QString caption = !slot.isFilled() ? mainwindowtexts::kSlotNotSelected
                            : missing        ? projecttexts::kSlotMissing.arg(slot.name)
                                             : slot.name;
    row.caption->setText(caption);
    // The accessible name holds both the slot and its caption. For example, slot 3 gives
    // kFeaturedSlotName with 3 and then the caption.
    row.caption->setAccessibleName(n == 0 ? mainwindowtexts::kMainSlotName.arg(caption)
                                          : mainwindowtexts::kFeaturedSlotName.arg(n).arg(caption));
    row.caption->setToolTip(slot.isFilled() ? QDir::toNativeSeparators(slot.path) : QString());
    QPalette palette = row.caption->palette();
    palette.setColor(QPalette::WindowText,
                     slot.isFilled() && !missing ? kFilledSlotColour : kEmptySlotColour);
    row.caption->setPalette(palette);
    // The signal is emitted once per repainted slot, so setSlots and the constructor emit it once
    // for every slot.
    Q_EMIT contentChanged();
}

void ArticlePanel::onSelectArticle(int n)
{
    // A filled slot is emptied whatever is selected in the list.
    if (m_slots.slot(n).isFilled()) {
        clearSlot(n);
        return;
    }
    const QList<QListWidgetItem*> selected = m_files->selectedItems();
    if (selected.isEmpty()) {
        m_messages.information(sitetexts::kTitleError, mainwindowtexts::kSelectAnArticle);
        return;
    }
    // The slot takes the list item's text as the file name and the panel's current folder as its
    // folder.
    fillSlot(n, selected.first()->text(), m_articles.folder());
}

void ArticlePanel::onArticleActivated()
{
    // firstEmpty gives a negative value when every slot is filled, and activation then does
    // nothing. If only slot 2 is empty, a double-click fills slot 2.
    if (const int empty = m_slots.firstEmpty(); empty >= 0)
        onSelectArticle(empty);
}

} // namespace morvane
