#pragma once

#include "platform/Messages.h"

#include <QWidget>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace morvane {

// Chooses the article folder on any desktop: a path field with a "Browse..." button (the system's
// folder chooser) over a tree of the file system's folders. The three always show the same folder.
class FolderChooser final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderChooser)

public:
    FolderChooser(Messages& messages, const QString& accessibleName, QWidget* parent = nullptr);

    // Shows `folder` in the field and the tree; emits folderChanged when it is another folder.
    void setFolder(const QString& folder);
    QLineEdit* pathField() const { return m_path; }
    QString folder() const { return m_folder; }
    // Shows the current folder again: in the tree when it is there, in no row when it is gone.
    void revealFolder() { revealCurrent(); }

Q_SIGNALS:
    void folderChanged(const QString& folder);

private:
    // Opens the tree down to the current folder and scrolls it into view.
    void revealCurrent();
    // The path in the field, its end in view, and whole in the tooltip.
    void showPath(const QString& folder);
    void onPathEntered();
    void onBrowse();
    void onTreeFolderChosen(const QModelIndex& index);
    void onTreeFolderPicked(const QModelIndex& index);

    Messages& m_messages;
    QString m_folder;
    bool m_gone = false; // the folder disappeared after it was chosen
    QLineEdit* m_path;
    QTreeView* m_tree;
    QFileSystemModel* m_model;
};

} // namespace morvane
