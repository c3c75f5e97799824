/*
 * Styles a flat push button as link text in the given colour.
 */
#include "widgets/LinkButton.h"

using namespace Qt::StringLiterals;

namespace morvane {

LinkButton::LinkButton(const QString& text, const QColor& colour, QWidget* parent) : QPushButton(text, parent)
{
    setAccessibleName(text);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The transparent border gives the button the same size as the dotted focus border, so focus
    // does not shift the layout. The pressed rule keeps the colour from changing on a click.
    setStyleSheet(
        u"QPushButton { color: %1; font-weight: bold; text-decoration: underline; border: 1px solid "
        u"transparent; padding: 1px 2px; background: transparent; }"
        u"QPushButton:focus { border: 1px dotted %1; }"
        u"QPushButton:pressed { color: %1; }"_s.arg(colour.name()));
}

} // namespace morvane
