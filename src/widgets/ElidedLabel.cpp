/*
 * Draws its text on one line with the middle elided to fit the current width, while the layout may
 * shrink it to any width.
 */
#include "widgets/ElidedLabel.h"

#include <QPainter>

namespace morvane {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    // The Ignored horizontal policy lets the layout give it less width than its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // A width of zero lets the label take any width, however narrow, and the height still follows
    // the font.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
}

} // namespace morvane
