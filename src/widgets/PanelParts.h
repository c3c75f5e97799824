#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// Pieces the step panels share, so the three look alike.
namespace morvane::panelparts {

// A bold heading ("Main Article:", "Instructions:").
QLabel* heading(const QString& text, QWidget* parent);
// A note that wraps to the width it gets.
QLabel* note(const QString& text, QWidget* parent);
enum class ButtonLook { Plain, Bold };

// A push button named `name` whose accessible name is its caption without surrounding spaces.
QPushButton* button(const QString& name, const QString& text, QWidget* parent,
                    ButtonLook look = ButtonLook::Plain);
// Shows the box's title in bold; call it once the box holds its widgets, which keep their fonts.
void boldTitle(QGroupBox* box);

} // namespace morvane::panelparts
