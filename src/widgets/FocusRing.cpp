#include "widgets/FocusRing.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

constexpr int kWidth = 2;  // the ring's line
constexpr int kOffset = 3; // the ring's distance outside the widget

} // namespace

FocusRing* FocusRing::attach(QWidget* window)
{
    return new FocusRing(window);
}

FocusRing::FocusRing(QWidget* window) : QWidget(window), m_window(window)
{
    // The window's layout moves the widget with it: follow those moves too.
    m_window->installEventFilter(this);
    setObjectName(u"focusRing"_s);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusChanged(now); });
}

void FocusRing::onFocusChanged(QWidget* now)
{
    if (m_target)
        m_target->removeEventFilter(this);
    // The focus of a view's viewport or a combo box's line edit belongs to its owner.
    while (now && now->focusProxy())
        now = now->focusProxy();
    const bool ours = now && now != m_window && now->window() == m_window && now->parentWidget();
    m_target = ours ? now : nullptr;
    if (!m_target) {
        hide();
        return;
    }
    m_target->installEventFilter(this);
    follow();
}

void FocusRing::follow()
{
    if (!m_target || !m_target->isVisible()) {
        hide();
        return;
    }
    // Drawn on the window itself, above everything, so no frame between clips it; only a view
    // that scrolls the widget partly out of sight limits it to what shows.
    QRect area(m_target->mapTo(m_window, QPoint(0, 0)), m_target->size());
    QRect shown = area.adjusted(-kOffset - kWidth, -kOffset - kWidth, kOffset + kWidth, kOffset + kWidth);
    for (const QWidget* parent = m_target->parentWidget(); parent && parent != m_window;
         parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
            shown &= QRect(parent->mapTo(m_window, QPoint(0, 0)), parent->size());
    }
    setGeometry(shown);
    raise();
    show();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        follow();
    } else if (watched == m_target.data()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), kWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal half = kWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 4, 4);
}

} // namespace morvane
