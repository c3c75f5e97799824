#pragma once

#include "platform/Messages.h"

namespace morvane {

// Messages as modal dialogs over the active window: QMessageBox with the information icon,
// QInputDialog and QFileDialog.
class DialogMessages final : public Messages {
public:
    void information(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     const QString& text = {}) override;
    std::optional<QString> existingFolder(const QString& title, const QString& start) override;
    SaveChoice askToSave(const QString& title, const QString& text) override;
    std::optional<QString> openFileName(const QString& title, const QString& start,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& title, const QString& start,
                                        const QString& filter) override;
};

} // namespace morvane
