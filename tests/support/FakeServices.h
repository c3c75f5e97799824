#pragma once

#include "platform/Services.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <optional>
#include <utility>

namespace morvane::test {

// Services for window tests: messages are recorded instead of shown, answers are given ahead, the
// clipboard is a string, launches are recorded and pauses take no time.
class RecordingMessages final : public Messages {
public:
    struct Message {
        QString title;
        QString text;
    };
    QList<Message> shown;                            // every information message, in order
    QList<Message> asked;                            // every question and input prompt, in order
    std::deque<bool> questionAnswers;                // answers to questions in turn; "no" once they run out
    std::deque<std::optional<QString>> inputAnswers; // answers to input boxes; cancel once they run out
    std::deque<std::optional<QString>> folderAnswers;

    void information(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    std::optional<QString> inputText(const QString& title, const QString& prompt) override;
    std::optional<QString> existingFolder(const QString& title, const QString& start) override;

    // The texts of the messages shown, in order.
    QStringList texts() const;
};

class RecordingLauncher final : public Launcher {
public:
    QStringList folders;
    QStringList addresses;

    void openFolderWindow(const QString& folder) override { folders.append(folder); }
    void openAddress(const QString& address) override { addresses.append(address); }
};

class MemoryClipboard final : public Clipboard {
public:
    QString text;
    int sets = 0;

    void setText(const QString& value) override
    {
        text = value;
        ++sets;
    }
};

// Pauses end at once (on the next turn of the event loop); their lengths are recorded.
class InstantTiming final : public Timing {
public:
    QList<std::chrono::milliseconds> pauses;

    void after(std::chrono::milliseconds delay, QObject* context, std::function<void()> then) override;
};

struct FakeServices {
    RecordingMessages messages;
    RecordingLauncher launcher;
    MemoryClipboard clipboard;
    InstantTiming timing;

    Services services() { return {messages, launcher, clipboard, timing}; }
};

} // namespace morvane::test
