#pragma once

#include "platform/Services.h"

#include <QList>
#include <QPointer>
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
    std::deque<SaveChoice> saveAnswers;             // answers to "save changes?"; cancel once they run out
    std::deque<std::optional<QString>> fileAnswers; // answers to file choosers; cancel once they run out
    std::deque<QStringList> fileListAnswers;        // answers to choosers of several files; likewise
    // Messages with an extra button ("Copy Path") and warnings to go on or back, in order.
    QList<Message> offered;
    QList<Message> warned;
    std::deque<bool> actionAnswers;  // true presses the extra button; OK once they run out
    std::deque<bool> confirmAnswers; // true goes on; once they run out, `confirmWhenUnanswered`
    bool confirmWhenUnanswered = false;

    void information(const QString& title, const QString& text) override;
    bool informationWithAction(const QString& title, const QString& text, const QString& action) override;
    bool confirm(const QString& title, const QString& text, const QString& proceed,
                 const QString& back) override;
    bool question(const QString& title, const QString& text) override;
    QStringList inputDefaults; // the text each input box started with, in order
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     const QString& text = {}) override;
    std::optional<QString> existingFolder(const QString& title, const QString& start) override;
    SaveChoice askToSave(const QString& title, const QString& text) override;
    std::optional<QString> openFileName(const QString& title, const QString& start,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& title, const QString& start,
                                        const QString& filter) override;
    QStringList openFileNames(const QString& title, const QString& start, const QString& filter) override;
    QStringList fileFilters; // the filter of every file chooser, in order

    // The texts of the messages shown, in order.
    QStringList texts() const;
};

class RecordingLauncher final : public Launcher {
public:
    QStringList folders;
    QStringList addresses;
    bool fails = false; // as without a file manager or browser: the launch is recorded and fails

    bool openFolderWindow(const QString& folder) override
    {
        folders.append(folder);
        return !fails;
    }
    bool openAddress(const QString& address) override
    {
        addresses.append(address);
        return !fails;
    }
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

// Holds every pause until the test releases it, so a test can act while a pause lasts.
class ManualTiming final : public Timing {
public:
    void after(std::chrono::milliseconds delay, QObject* context, std::function<void()> then) override;

    int pending() const { return int(m_pending.size()); }
    // Ends the oldest pause: its continuation runs now, unless its context is gone.
    void releaseNext();

private:
    struct Pause {
        std::chrono::milliseconds delay;
        QPointer<QObject> context;
        std::function<void()> then;
    };
    QList<Pause> m_pending;
};

struct FakeServices {
    RecordingMessages messages;
    RecordingLauncher launcher;
    MemoryClipboard clipboard;
    InstantTiming timing;

    // Pauses go to `other` from now on (a ManualTiming, say) instead of ending at once.
    void useTiming(Timing& other) { m_timing = &other; }
    Services services() { return {messages, launcher, clipboard, *m_timing}; }

private:
    Timing* m_timing = &timing;
};

} // namespace morvane::test
