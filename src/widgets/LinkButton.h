#pragma once

#include <QColor>
#include <QPushButton>

namespace morvane {

// A link as the windows show one ("Instructions", "Open Folder", "Refresh"): underlined bold text
// in its colour, with the pointing-hand cursor. It is a button underneath, so the keyboard reaches
// it, Space clicks it and screen readers announce it as a button with its text.
class LinkButton final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkButton)

public:
    LinkButton(const QString& text, const QColor& colour, QWidget* parent = nullptr);
};

} // namespace morvane
