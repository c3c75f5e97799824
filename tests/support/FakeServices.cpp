#include "support/FakeServices.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace morvane::test {
namespace {

// The next answer of a queue; a cancel once the queue has run out.
std::optional<QString> takeAnswer(std::deque<std::optional<QString>>& answers)
{
    if (answers.empty())
        return std::nullopt;
    const bool given = answers.front().has_value();
    const QString text = answers.front().value_or(QString());
    answers.pop_front();
    return given ? std::optional<QString>(text) : std::nullopt;
}

} // namespace

void RecordingMessages::information(const QString& title, const QString& text)
{
    shown.append({title, text});
}

bool RecordingMessages::informationWithAction(const QString& title, const QString& text,
                                              const QString& action)
{
    offered.append({title, text + u"\n["_s + action + u']'});
    if (actionAnswers.empty())
        return false;
    const bool answer = actionAnswers.front();
    actionAnswers.pop_front();
    return answer;
}

bool RecordingMessages::confirm(const QString& title, const QString& text, const QString& proceed,
                                const QString& back)
{
    warned.append({title, text + u"\n["_s + proceed + u"] ["_s + back + u']'});
    if (confirmAnswers.empty())
        return confirmWhenUnanswered;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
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

std::optional<QString> RecordingMessages::inputText(const QString& title, const QString& prompt,
                                                    const QString& text)
{
    asked.append({title, prompt});
    inputDefaults.append(text);
    return takeAnswer(inputAnswers);
}

std::optional<QString> RecordingMessages::existingFolder(const QString& title, const QString& start)
{
    asked.append({title, start});
    return takeAnswer(folderAnswers);
}

Messages::SaveChoice RecordingMessages::askToSave(const QString& title, const QString& text)
{
    asked.append({title, text});
    if (saveAnswers.empty())
        return SaveChoice::Cancel;
    const SaveChoice answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

std::optional<QString> RecordingMessages::openFileName(const QString& title, const QString& start,
                                                       const QString& filter)
{
    asked.append({title, start});
    fileFilters.append(filter);
    return takeAnswer(fileAnswers);
}

QStringList RecordingMessages::openFileNames(const QString& title, const QString& start,
                                             const QString& filter)
{
    asked.append({title, start});
    fileFilters.append(filter);
    if (fileListAnswers.empty())
        return {};
    QStringList files = fileListAnswers.front();
    fileListAnswers.pop_front();
    return files;
}

std::optional<QString> RecordingMessages::saveFileName(const QString& title, const QString& start,
                                                       const QString& /*filter*/)
{
    asked.append({title, start});
    return takeAnswer(fileAnswers);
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

void ManualTiming::after(std::chrono::milliseconds delay, QObject* context, std::function<void()> then)
{
    m_pending.append({delay, context, std::move(then)});
}

void ManualTiming::releaseNext()
{
    if (m_pending.isEmpty())
        return;
    const Pause pause = m_pending.takeFirst();
    if (pause.context)
        pause.then();
}

} // namespace morvane::test
