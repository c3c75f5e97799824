#include "widgets/DialogMessages.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace morvane {

void DialogMessages::information(const QString& title, const QString& text)
{
    QMessageBox::information(QApplication::activeWindow(), title, text);
}

bool DialogMessages::question(const QString& title, const QString& text)
{
    return QMessageBox::question(QApplication::activeWindow(), title, text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> DialogMessages::inputText(const QString& title, const QString& prompt,
                                                 const QString& text)
{
    bool ok = false;
    const QString typed =
        QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, text, &ok);
    return ok ? std::optional(typed) : std::nullopt;
}

std::optional<QString> DialogMessages::existingFolder(const QString& title, const QString& start)
{
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start);
    return folder.isEmpty() ? std::nullopt : std::optional(folder);
}

Messages::SaveChoice DialogMessages::askToSave(const QString& title, const QString& text)
{
    switch (QMessageBox::question(QApplication::activeWindow(), title, text,
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                  QMessageBox::Save)) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

std::optional<QString> DialogMessages::openFileName(const QString& title, const QString& start,
                                                    const QString& filter)
{
    const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, start, filter);
    return file.isEmpty() ? std::nullopt : std::optional(file);
}

std::optional<QString> DialogMessages::saveFileName(const QString& title, const QString& start,
                                                    const QString& filter)
{
    const QString file = QFileDialog::getSaveFileName(QApplication::activeWindow(), title, start, filter);
    return file.isEmpty() ? std::nullopt : std::optional(file);
}

} // namespace morvane
