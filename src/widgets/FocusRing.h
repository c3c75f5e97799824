#pragma once

#include <QPointer>
#include <QWidget>

namespace morvane {

// A clearly visible ring around the widget that has the keyboard focus in a window: two pixels in
// the palette's highlight colour, drawn just outside the widget, so the focus is easy to follow
// with the Tab key whatever the style draws. It takes no mouse clicks and no focus.
class FocusRing final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FocusRing)

public:
    // Gives `window` a ring that follows the focus among its widgets.
    static FocusRing* attach(QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRing(QWidget* window);
    void onFocusChanged(QWidget* now);
    void follow();

    QWidget* m_window;
    QPointer<QWidget> m_target;
};

} // namespace morvane
