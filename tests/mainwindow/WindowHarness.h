#pragma once

#include "mainwindow/MainWindow.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace morvane::test {

// Writes a small real JPEG, so that a preview has something to show.
void writeJpeg(const QString& path);

// A main window over a temporary application folder (AppFixture), fake services and settings in a
// temporary file. The window is shown; the rule file is read on the next turn of the event loop. The
// checks before a build are answered "Build Anyway" unless the test queues other answers; window
// places start afresh.
struct WindowHarness {
    AppFixture fixture;
    FakeServices fake;
    MainWindow::CaptionSources captionSources; // for the video windows; none reach the network
    QTemporaryDir settingsFolder;
    QSettings settings{settingsFolder.filePath(QStringLiteral("morvane.ini")), QSettings::IniFormat};
    std::unique_ptr<MainWindow> window;

    WindowHarness();

    // Build the window after the test has put its files in place.
    MainWindow& open();

    template <typename T = QWidget> T* find(const QString& name) const { return window->findChild<T*>(name); }
    QAbstractButton* button(const QString& name) const { return find<QAbstractButton>(name); }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }
    QListWidget* list(const QString& name) const { return find<QListWidget>(name); }

    // Points Step 1 at `folder` through its path field, as a user types it.
    void chooseFolder(const QString& folder);
    // Double-clicks a file of the article list.
    void doubleClickArticle(const QString& fileName);
    // Clicks a file of the article list.
    void clickArticle(const QString& fileName);
    // Fills the five slots by double-clicking the first five files of the list.
    void fillSlots();
};

} // namespace morvane::test
