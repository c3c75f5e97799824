#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace morvane {

// The dark purple band at the top of the main window: the product name, the "Instructions" link
// and the busy indicator, a "Please Wait" label that blinks while a long operation runs, with the
// build's progress bar under it.
class TitleBand final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TitleBand)

public:
    explicit TitleBand(const QString& appName, QWidget* parent = nullptr);

    // Shows `caption` steadily (the rule file's load).
    void showSteady(const QString& caption);
    // Ends the steady caption: the label takes `caption` and hides unless it is blinking.
    void endSteady(const QString& caption);
    void setCaption(const QString& caption);
    // Blinks the label until stopBlinking(), which hides it.
    void startBlinking();
    void stopBlinking();

    // The progress bar, "page n of N"; hidden again by hideProgress().
    void showProgress(int done, int total);
    void hideProgress();

Q_SIGNALS:
    void instructionsRequested();

private:
    bool isBlinking() const;

    QLabel* m_pleaseWait;
    QProgressBar* m_progress;
    QTimer* m_blink;
};

} // namespace morvane
