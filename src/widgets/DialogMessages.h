#pragma once

#include "platform/Messages.h"

namespace morvane {

// Messages as modal dialogs over the active window: QMessageBox with the information icon,
// QInputDialog and QFileDialog. Long lines (a deep path, a long file name) wrap at any character
// rather than run off the dialog's right edge.
class DialogMessages final : public Messages {
public:
    void information(const QString& title, const QString& text) override;
    bool informationWithAction(const QString& title, const QString& text, const QString& action) override;
    bool confirm(const QString& title, const QString& text, const QString& proceed,
                 const QString& back) override;
    bool question(const QString& title, const QString& text) override;
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     const QString& text = {}) override;
    std::optional<QString> existingFolder(const QString& title, const QString& start) override;
    SaveChoice askToSave(const QString& title, const QString& text) override;
    std::optional<QString> openFileName(const QString& title, const QString& start,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& title, const QString& start,
                                        const QString& filter) override;
    QStringList openFileNames(const QString& title, const QString& start, const QString& filter) override;
};

} // namespace morvane
