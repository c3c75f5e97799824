#pragma once

#include <QLabel>

namespace morvane {

// A one-line label that shows "..." in the middle of a text too long for its width (a long article
// name keeps its start and its ".txt"). text() and the accessible name keep the whole text; the
// tooltip shows it when it is cut.
class ElidedLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ElidedLabel)

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace morvane
