#pragma once

#include <QWidget>
#include <chrono>

class QLabel;
class QMenu;
class QHBoxLayout;
class QLayout;
class QProgressBar;
class QTimer;

namespace morvane {

// The dark purple band at the top of a window: the window's name, the "Instructions" link and the
// busy indicator, a "Please Wait" label that blinks while a long operation runs, with a progress bar
// under it.
class TitleBand final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TitleBand)

public:
    struct Texts {
        QString name;
        QString instructions; // the link's caption; without one the band has no link
        QString pleaseWait;
        QString progressName;   // the progress bar's accessible name
        QString progressFormat; // as QProgressBar::setFormat takes it ("page %v of %m")
    };

    TitleBand(const Texts& texts, std::chrono::milliseconds blinkInterval, QWidget* parent = nullptr);

    // Shows `caption` steadily (the rule file's load).
    void showSteady(const QString& caption);
    // Ends the steady caption: the label takes `caption` and hides unless it is blinking.
    void endSteady(const QString& caption);
    void setCaption(const QString& caption);
    // Blinks the label until stopBlinking(), which hides it.
    void startBlinking();
    void stopBlinking();

    // A button beside the "Instructions" link that opens `menu` (the window keeps the menu's actions,
    // so their shortcuts work while it is closed).
    void addMenu(QMenu* menu);

    // The progress bar, "page n of N"; hidden again by hideProgress().
    void showProgress(int done, int total);
    void hideProgress();

Q_SIGNALS:
    void instructionsRequested();

private:
    QLabel* createNameLabel(const QString& text);
    QLayout* createStatus(const Texts& texts);
    bool isBlinking() const;

    QHBoxLayout* m_links;
    QLabel* m_pleaseWait;
    QProgressBar* m_progress;
    QTimer* m_blink;
};

} // namespace morvane
