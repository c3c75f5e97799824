#include "WindowHarness.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace morvane::test {

void writeJpeg(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    QVERIFY(image.save(path, "JPG"));
}

WindowHarness::WindowHarness()
{
    // The checks before a build go on unless a test answers them.
    fake.messages.confirmWhenUnanswered = true;
    // The fixture's background is no real image; the preview needs one.
    writeJpeg(fixture.background());
    // The window's settings (recent projects, window places) stay in the fixture, fresh for each
    // test; its records (publishing) go to the test area of the user's folders.
    QStandardPaths::setTestModeEnabled(true);
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, fixture.path(u"settings"_s));
}

MainWindow& WindowHarness::open()
{
    window = std::make_unique<MainWindow>(fake.services(), AppFolders::single(fixture.app()), &settings,
                                          captionSources);
    window->show();
    return *window;
}

void WindowHarness::chooseFolder(const QString& folder)
{
    auto* path = find<QLineEdit>(u"articleFolderField"_s);
    path->clear();
    QTest::keyClicks(path, folder);
    QTest::keyClick(path, Qt::Key_Return);
}

static QListWidgetItem* articleItem(QListWidget* files, const QString& fileName)
{
    const QList<QListWidgetItem*> found = files->findItems(fileName, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

void WindowHarness::clickArticle(const QString& fileName)
{
    QListWidget* files = list(u"articleList"_s);
    QListWidgetItem* item = articleItem(files, fileName);
    QVERIFY2(item, qPrintable(fileName));
    files->scrollToItem(item);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(item).center());
}

void WindowHarness::doubleClickArticle(const QString& fileName)
{
    QListWidget* files = list(u"articleList"_s);
    QListWidgetItem* item = articleItem(files, fileName);
    QVERIFY2(item, qPrintable(fileName));
    files->scrollToItem(item);
    const QPoint at = files->visualItemRect(item).center();
    // As the system delivers a double-click: press, release, double-click, release.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(files->viewport(), Qt::LeftButton, {}, at);
}

void WindowHarness::fillSlots()
{
    QListWidget* files = list(u"articleList"_s);
    QVERIFY(files->count() >= 5);
    for (int n = 0; n < 5; ++n)
        doubleClickArticle(files->item(n)->text());
}

} // namespace morvane::test
