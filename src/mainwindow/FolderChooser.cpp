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
    layout->addWidget(m_tree, 1, 0, 1, 2);

    connect(m_path, &QLineEdit::editingFinished, this, &FolderChooser::onPathEntered);
    connect(browse, &QPushButton::clicked, this, &FolderChooser::onBrowse);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FolderChooser::onTreeFolderChosen);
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
    m_path->setText(QDir::toNativeSeparators(clean));
    const QModelIndex index = m_model->index(clean);
    if (index.isValid() && m_tree->currentIndex() != index) {
        const QSignalBlocker quiet(m_tree->selectionModel());
        m_tree->setCurrentIndex(index);
        revealCurrent();
    }
    if (clean == m_folder)
        return;
    m_folder = clean;
    Q_EMIT folderChanged(m_folder);
}

void FolderChooser::revealCurrent()
{
    const QModelIndex current = m_tree->currentIndex();
    for (QModelIndex parent = current.parent(); parent.isValid(); parent = parent.parent())
        m_tree->expand(parent);
    m_tree->scrollTo(current, QAbstractItemView::PositionAtCenter);
}

void FolderChooser::onPathEntered()
{
    const QString typed = QDir::fromNativeSeparators(m_path->text().trimmed());
    if (typed == m_folder)
        return;
    if (QFileInfo(typed).isDir()) {
        setFolder(typed);
        return;
    }
    m_messages.information(sitetexts::kTitleError, mainwindowtexts::kFolderMissing.arg(m_path->text()));
    m_path->setText(QDir::toNativeSeparators(m_folder));
}

void FolderChooser::onBrowse()
{
    if (const std::optional<QString> chosen =
            m_messages.existingFolder(mainwindowtexts::kChooseFolderTitle, m_folder))
        setFolder(*chosen);
}

void FolderChooser::onTreeFolderChosen()
{
    const QString path = m_model->filePath(m_tree->currentIndex());
    if (!path.isEmpty())
        setFolder(path);
}

} // namespace morvane
