#include "support/FakeServices.h"

#include <QTimer>

namespace morvane::test {

void RecordingMessages::information(const QString& title, const QString& text)
{
    shown.append({title, text});
}

bool RecordingMessages::question(const QString& title, const QString& text)
{
    asked.append({title, text});
    if (questionAnswers.empty())
        return false;
    const bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

std::optional<QString> RecordingMessages::inputText(const QString& title, const QString& prompt)
{
    asked.append({title, prompt});
    if (inputAnswers.empty())
        return std::nullopt;
    // Moved out as the text alone: copying the optional makes GCC 12 warn at -O3.
    const bool given = inputAnswers.front().has_value();
    const QString text = given ? std::move(*inputAnswers.front()) : QString();
    inputAnswers.pop_front();
    return given ? std::optional(text) : std::nullopt;
}

std::optional<QString> RecordingMessages::existingFolder(const QString& title, const QString& start)
{
    asked.append({title, start});
    if (folderAnswers.empty())
        return std::nullopt;
    // Moved out as the text alone: copying the optional makes GCC 12 warn at -O3.
    const bool given = folderAnswers.front().has_value();
    const QString text = given ? std::move(*folderAnswers.front()) : QString();
    folderAnswers.pop_front();
    return given ? std::optional(text) : std::nullopt;
}

QStringList RecordingMessages::texts() const
{
    QStringList result;
    for (const Message& message : shown)
        result.append(message.text);
    return result;
}

void InstantTiming::after(std::chrono::milliseconds delay, QObject* context, std::function<void()> then)
{
    pauses.append(delay);
    QTimer::singleShot(0, context, std::move(then));
}

} // namespace morvane::test
