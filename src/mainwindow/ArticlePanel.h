#pragma once

#include "model/ArticleFolder.h"
#include "model/FeaturedSlots.h"

#include <QGroupBox>
#include <array>

class QFileSystemWatcher;
class QLabel;
class QListWidget;
class QPushButton;

namespace morvane {

class FolderChooser;
class Messages;

// Step 1: the article folder with its .txt files and the five featured slots. The panel holds the
// slots and the folder and shows them; the build takes a copy of both.
class ArticlePanel final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArticlePanel)

public:
    explicit ArticlePanel(Messages& messages, QWidget* parent = nullptr);

    const FeaturedSlots& featuredSlots() const { return m_slots; }
    const ArticleFolder& articles() const { return m_articles; }

    // Points the folder chooser, and with it the article list, at `folder`.
    void setArticleFolder(const QString& folder);
    // Reads the article list again, keeping the selected file when it is still there.
    void refreshArticles();
    // Selects a file of the article list, as a click on it does.
    void selectArticle(const QString& fileName);

    void fillSlot(int n, const QString& fileName, const QString& folder);
    void clearSlot(int n);
    // Shows `slots` as a new set-up: the slot buttons start from their first captions.
    void setSlots(const FeaturedSlots& slots);
    // Shows the number of files of the article list after "Files Found:".
    void countFiles();
    // True when the chosen article folder no longer exists.
    bool isFolderGone() const;

Q_SIGNALS:
    void getFromVideoRequested(int slot);
    void bulkVideoRequested();
    // "Open Folder" of the article folder: the window opens it, or says where it is.
    void openFolderRequested(const QString& folder);
    // The folder or a slot changed.
    void contentChanged();

private:
    struct SlotRow {
        QPushButton* select = nullptr;
        QLabel* caption = nullptr;
        QPushButton* fromVideo = nullptr;
        bool emptiedBefore = false;
    };

    QWidget* buildFolderColumn();
    QWidget* buildSlotColumn();
    void showSlot(int n);
    void onFolderChanged(const QString& folder);
    void showFiles();
    void onOpenFolder();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void onSelectArticle(int n);
    void onArticleActivated();

    Messages& m_messages;
    FeaturedSlots m_slots;
    ArticleFolder m_articles;
    FolderChooser* m_chooser = nullptr;
    QListWidget* m_files = nullptr;
    QLabel* m_filesFound = nullptr;
    QLabel* m_folderGone = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    std::array<SlotRow, FeaturedSlots::kCount> m_rows;
};

} // namespace morvane
