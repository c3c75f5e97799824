#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace morvane {

// A window's size and position between runs, kept in the user's settings under `key`.
namespace WindowPlacement {

// Gives `window` its saved geometry, or else `preferred` centred on its screen; either way no
// larger than the screen's available area and no smaller than the window's minimum size.
void restore(QWidget* window, const QString& key, QSize preferred);
// Keeps the window's geometry for the next restore().
void save(const QWidget* window, const QString& key);

} // namespace WindowPlacement
} // namespace morvane
