#include "widgets/KeyboardParts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace morvane {

bool pressFocusedButton(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Any modifier except the keypad flag lets the key through, so Shift+Enter or Ctrl+Return stay
    // with the caller.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    // animateClick shows the press briefly and then emits clicked, as a mouse click would.
    button->animateClick();
    event->accept();
    return true;
}

} // namespace morvane
