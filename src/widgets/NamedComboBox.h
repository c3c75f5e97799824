#pragma once

#include <QComboBox>

namespace morvane {

// A drop-down list that screen readers announce by its accessible name, with its current entry as
// its value (a plain combo box is announced by its entry alone on Linux). Not editable: it offers
// its entries and nothing else.
class NamedComboBox final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NamedComboBox)

public:
    explicit NamedComboBox(QWidget* parent = nullptr);
};

} // namespace morvane
