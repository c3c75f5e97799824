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
    QWidget* parent = m_target->parentWidget();
    if (parentWidget() != parent)
        setParent(parent);
    setGeometry(m_target->geometry().adjusted(-kOffset - kWidth, -kOffset - kWidth, kOffset + kWidth,
                                              kOffset + kWidth));
    raise();
    show();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target.data()) {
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
