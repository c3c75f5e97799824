/*
 * Shows each message, question and file choice as a modal dialog over the application's active
 * window. It turns the dialog's answer into a bool, a save choice, or an optional that stays empty
 * when the user cancels. Most message texts first pass through wrappable(), so the label can break
 * long paths.
 */
#include "widgets/DialogMessages.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace morvane {
namespace {

// Words longer than this get break opportunities, so a path wraps inside the dialog.
constexpr qsizetype kLongWord = 32;

// The text with a zero-width space after every path separator and punctuation mark of its long
// words: the label may then wrap a deep path or a long file name instead of cutting it off.
QString wrappable(const QString& text)
{
    QString result;
    // Reserves room for about one break per eight characters. More breaks still fit, because
    // append grows the string.
    result.reserve(text.size() + text.size() / 8);
    qsizetype wordLength = 0;
    for (const QChar c : text) {
        result.append(c);
        // Only runs of non-space characters count, so ordinary prose with short words never gets a
        // break.
        wordLength = c.isSpace() ? 0 : wordLength + 1;
        // Past eight characters of a word, a zero-width space follows each separator. In
        // "/home/user/x", the slashes at positions 1 and 6 get none, and the slash at 11 gets one.
        // The counter is not reset here, so every later separator in that word breaks too.
        if (wordLength >= kLongWord / 4 &&
            (c == u'/' || c == u'\\' || c == u'_' || c == u'-' || c == u'.' || c == u'%')) {
            result.append(QChar(0x200B));
        } else if (wordLength >= kLongWord) {
            result.append(QChar(0x200B));
            wordLength = 0;
        }
    }
    return result;
}

} // namespace

void DialogMessages::information(const QString& title, const QString& text)
{
    QMessageBox::information(QApplication::activeWindow(), title, wrappable(text));
}

bool DialogMessages::informationWithAction(const QString& title, const QString& text, const QString& action)
{
    QMessageBox box(QMessageBox::Information, title, wrappable(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // The extra button sits beside OK. Only a click on it returns true.
    QPushButton* extra = box.addButton(action, QMessageBox::ActionRole);
    extra->setAccessibleName(action);
    // OK is the default, so Enter closes the box without taking the action.
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == extra;
}

bool DialogMessages::confirm(const QString& title, const QString& text, const QString& proceed,
                             const QString& back)
{
    QMessageBox box(QMessageBox::Warning, title, wrappable(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* go = box.addButton(proceed, QMessageBox::AcceptRole);
    QPushButton* stay = box.addButton(back, QMessageBox::RejectRole);
    // Enter and Escape both land on the back button, so only a real click on proceed returns true.
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    box.exec();
    return box.clickedButton() == go;
}

bool DialogMessages::question(const QString& title, const QString& text)
{
    // No is the default answer, so Enter alone does not agree.
    return QMessageBox::question(QApplication::activeWindow(), title, wrappable(text),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> DialogMessages::inputText(const QString& title, const QString& prompt,
                                                 const QString& text)
{
    bool ok = false;
    const QString typed =
        QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, text, &ok);
    // An empty text confirmed with OK comes back as an empty string, which is distinct from a
    // cancel.
    return ok ? std::optional(typed) : std::nullopt;
}

std::optional<QString> DialogMessages::existingFolder(const QString& title, const QString& start)
{
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start);
    // The dialog returns an empty string when cancelled, and that becomes nullopt.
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
    // Escape or closing the box yields Cancel, as does any other result.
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

QStringList DialogMessages::openFileNames(const QString& title, const QString& start, const QString& filter)
{
    // A cancelled dialog gives an empty list.
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, start, filter);
}

} // namespace morvane
