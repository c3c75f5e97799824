#pragma once

#include "platform/Messages.h"
#include "platform/RandomEngine.h"

#include <QGroupBox>

class QLabel;
class QPlainTextEdit;

namespace morvane {

// The "Title Generator " frame of the bulk panel: keywords in, 20 titles out per press.
class TitleGeneratorFrame final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TitleGeneratorFrame)

public:
    TitleGeneratorFrame(Messages& messages, QString patternFile, RandomEngine random,
                        QWidget* parent = nullptr);

Q_SIGNALS:
    void titlesGenerated(const QStringList& titles);

private:
    void onGenerate();

    Messages& m_messages;
    QString m_patternFile;
    RandomEngine m_random;
    QPlainTextEdit* m_keywords = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace morvane
