#pragma once

#include <QPushButton>

class QLabel;

namespace morvane {

// One of the three step tabs above the panels: a checkable button showing its step's name in a
// centred bold label. The checked tab is the selected step and looks pressed in; the others stand
// out raised. Space and Enter select it from the keyboard. Screen readers meet it as a page tab
// (named after its step, selected when checked, with a press action) in the page tab list of its
// row: installAccessibility() puts that in place once per application.
class StepTab final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StepTab)

public:
    StepTab(int index, const QString& text, QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    QSize sizeHint() const override;

    // Marks `row` as the page tab list that holds the step tabs.
    static void markAsTabList(QWidget* row);
    static void installAccessibility();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_label;
};

} // namespace morvane
