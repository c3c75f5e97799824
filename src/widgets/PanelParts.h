#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

// Pieces the step panels share, so the three look alike.
namespace morvane::panelparts {

// A bold heading ("Main Article:", "Instructions:").
QLabel* heading(const QString& text, QWidget* parent);
// A note that wraps to the width it gets.
QLabel* note(const QString& text, QWidget* parent);
// Shows the box's title in bold; call it once the box holds its widgets, which keep their fonts.
void boldTitle(QGroupBox* box);

} // namespace morvane::panelparts
