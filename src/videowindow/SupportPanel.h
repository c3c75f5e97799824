#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace morvane {

// The support panel ("Debug Window"): the support log and the two steps of a ticket.
class SupportPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SupportPanel)

public:
    explicit SupportPanel(QWidget* parent = nullptr);

    void setLog(const QString& log);
    void setButtonsEnabled(bool enabled);

Q_SIGNALS:
    void copyRequested();
    void ticketRequested();

private:
    QPlainTextEdit* m_log = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_ticket = nullptr;
};

} // namespace morvane
