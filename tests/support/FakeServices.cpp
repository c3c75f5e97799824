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
    std::optional<QString> answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

std::optional<QString> RecordingMessages::existingFolder(const QString& title, const QString& start)
{
    asked.append({title, start});
    if (folderAnswers.empty())
        return std::nullopt;
    std::optional<QString> answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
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
