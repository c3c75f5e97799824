#include "mainwindow/FolderChooser.h"

#include "mainwindow/MainWindowTexts.h"
#include "site/SiteTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace morvane {

namespace {

// The model adds a folder's rows a moment after it says the folder is read.
constexpr std::chrono::milliseconds kRevealDelay{50};

} // namespace

FolderChooser::FolderChooser(Messages& messages, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), m_messages(messages), m_path(new QLineEdit(this)), m_tree(new QTreeView(this)),
      m_model(new QFileSystemModel(this))
{
    m_path->setObjectName(u"articleFolderField"_s);
    m_path->setAccessibleName(accessibleName);
    auto* browse = new QPushButton(mainwindowtexts::kBrowse, this);
    browse->setObjectName(u"browseFolderButton"_s);

    // Folders only, from the roots down (the drives on Windows); the tree reads them as they open.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QString());
    m_tree->setObjectName(u"folderTree"_s);
    m_tree->setAccessibleName(mainwindowtexts::kFolders);
    m_tree->setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_path, 0, 0);
    layout->addWidget(browse, 0, 1);
    layout->setHorizontalSpacing(6);
    layout->addWidget(m_tree, 1, 0, 1, 2);
    layout->setRowStretch(1, 1);

    connect(m_path, &QLineEdit::editingFinished, this, &FolderChooser::onPathEntered);
    connect(browse, &QPushButton::clicked, this, &FolderChooser::onBrowse);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FolderChooser::onTreeFolderChosen);
    // A click or Enter on a folder chooses it even while the shown folder is gone.
    connect(m_tree, &QTreeView::clicked, this, &FolderChooser::onTreeFolderPicked);
    connect(m_tree, &QTreeView::activated, this, &FolderChooser::onTreeFolderPicked);
    // The model reads folders in the background: once the folders on the way to the current one
    // are there, the tree opens down to it.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (m_folder.startsWith(loaded))
            QTimer::singleShot(kRevealDelay, this, &FolderChooser::revealCurrent);
    });
}

void FolderChooser::setFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    showPath(clean);
    // The same folder again is no change, unless it was gone and is back.
    if (clean == m_folder && !(m_gone && QFileInfo(clean).isDir())) {
        revealCurrent();
        return;
    }
    m_folder = clean;
    revealCurrent();
    Q_EMIT folderChanged(m_folder);
}

void FolderChooser::showPath(const QString& folder)
{
    const QString native = QDir::toNativeSeparators(folder);
    m_path->setText(native);
    m_path->setToolTip(native);
    // The end of a long path names the folder: show it rather than the start.
    m_path->setCursorPosition(int(native.size()));
}

void FolderChooser::revealCurrent()
{
    // The tree shows the folder the list shows; until the model has read the folders on the way
    // there (or when the folder is gone) it highlights none.
    m_gone = !QFileInfo(m_folder).isDir();
    const QModelIndex index = m_gone ? QModelIndex() : m_model->index(m_folder);
    if (m_tree->currentIndex() != index) {
        const QSignalBlocker quiet(m_tree->selectionModel());
        m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_tree->viewport()->update();
    }
    if (!index.isValid())
        return;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_tree->expand(parent);
    m_tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void FolderChooser::onPathEntered()
{
    const QString typed = QDir::fromNativeSeparators(m_path->text().trimmed());
    const bool same =
        typed == m_folder || typed == QDir::fromNativeSeparators(QDir::toNativeSeparators(m_folder));
    if (same && !(m_gone && QFileInfo(typed).isDir())) {
        showPath(m_folder);
        return;
    }
    if (QFileInfo(typed).isDir()) {
        setFolder(typed);
        return;
    }
    m_messages.information(sitetexts::kTitleError, mainwindowtexts::kFolderMissing.arg(m_path->text()));
    showPath(m_folder);
}

void FolderChooser::onBrowse()
{
    if (const std::optional<QString> chosen =
            m_messages.existingFolder(mainwindowtexts::kChooseFolderTitle, m_folder))
        setFolder(*chosen);
}

void FolderChooser::onTreeFolderChosen(const QModelIndex& index)
{
    // When the shown folder disappears the model moves the tree's current row to a neighbour: that
    // is no choice of the user's, so the chooser stays on the folder that is gone.
    if (!QFileInfo(m_folder).isDir())
        return;
    onTreeFolderPicked(index);
}

void FolderChooser::onTreeFolderPicked(const QModelIndex& index)
{
    const QString path = m_model->filePath(index);
    if (!path.isEmpty())
        setFolder(path);
}

} // namespace morvane
