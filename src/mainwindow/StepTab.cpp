#include "mainwindow/StepTab.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace morvane {

StepTab::StepTab(int index, const QString& text, QWidget* parent)
    : QPushButton(parent), m_label(new QLabel(text, this))
{
    setObjectName(u"stepTab"_s + QString::number(index));
    setCheckable(true);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    m_label->setObjectName(u"stepTabLabel"_s + QString::number(index));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->addWidget(m_label);
    // Raised when not selected, pressed in and white when selected.
    setStyleSheet(u"morvane--StepTab { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, "
                  u"stop:1 #d9d2d9); border: 1px solid #8a7a8a; border-bottom: 3px solid #8a7a8a; "
                  u"border-radius: 4px; }"
                  u"morvane--StepTab:hover { background: #f4eef4; }"
                  u"morvane--StepTab:checked { background: #ffffff; border: 2px solid #400040; "
                  u"border-bottom: 1px solid #400040; }"
                  u"morvane--StepTab:focus { border-style: dashed; }"_s);
}

QSize StepTab::sizeHint() const
{
    const QSize label = m_label->sizeHint();
    return {label.width() + 28, std::max(34, label.height() + 12)};
}

void StepTab::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace morvane
