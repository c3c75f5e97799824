#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace morvane {

// What a window tells or asks the user: message boxes with the information icon and an OK button,
// a yes/no question, an input box and a folder chooser. Windows get one through their
// constructor; tests record the messages and give the answers.
class Messages {
public:
    virtual ~Messages() = default;

    virtual void information(const QString& title, const QString& text) = 0;
    // A message with a second button, `action`, beside OK; true when the user pressed `action`.
    virtual bool informationWithAction(const QString& title, const QString& text, const QString& action) = 0;
    // A warning that lets the user go on or go back: true for `proceed`, false for `back`.
    virtual bool confirm(const QString& title, const QString& text, const QString& proceed,
                         const QString& back) = 0;
    // True when the user answers yes.
    virtual bool question(const QString& title, const QString& text) = 0;
    // The text the user typed, the field starting with `text`; nothing when the box was cancelled.
    virtual std::optional<QString> inputText(const QString& title, const QString& prompt,
                                             const QString& text = {}) = 0;
    // The folder the user chose, starting at `start`; nothing when the chooser was cancelled.
    virtual std::optional<QString> existingFolder(const QString& title, const QString& start) = 0;

    // What to do with changes that are not saved yet.
    enum class SaveChoice { Save, Discard, Cancel };
    virtual SaveChoice askToSave(const QString& title, const QString& text) = 0;
    // A file to open, or to save to, starting at `start`; `filter` as "Name (*.ext)". Nothing when
    // the chooser was cancelled.
    virtual std::optional<QString> openFileName(const QString& title, const QString& start,
                                                const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(const QString& title, const QString& start,
                                                const QString& filter) = 0;
    // Files to open, one or more, starting at `start`; empty when the chooser was cancelled.
    virtual QStringList openFileNames(const QString& title, const QString& start, const QString& filter) = 0;
};

} // namespace morvane
