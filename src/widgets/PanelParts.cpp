/*
 * Small factories for the labels and buttons the panels share. Each creates its widget with the
 * given parent, which then owns it.
 */
#include "widgets/PanelParts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace morvane::panelparts {

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent, ButtonLook look)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    // The accessible name is trimmed, so padding spaces around a button's text are not read aloud.
    result->setAccessibleName(text.trimmed());
    if (look == ButtonLook::Bold) {
        QFont bold = result->font();
        bold.setBold(true);
        result->setFont(bold);
    }
    return result;
}

void boldTitle(QGroupBox* box)
{
    // The box's widgets take their weight explicitly, so the bold title does not pass down to them.
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QFont font = child->font();
        font.setBold(font.bold());
        child->setFont(font);
    }
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
}

} // namespace morvane::panelparts
