#pragma once

#include "model/DemoData.h"

#include <QObject>
#include <chrono>

namespace morvane {

class ArticlePanel;
class SettingsPanel;
class Timing;

// "Load Dummy Data": sets up the sample site in the window where the user sees it, the texts and
// the demo folder at once, then the five demo articles one slot after the other with a short pause
// between them (the window keeps answering), then the background. The decisions are the demo
// plan's, the same the command line's demo build applies.
class DemoLoader final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DemoLoader)

public:
    static constexpr std::chrono::milliseconds kSlotPause{300};

    DemoLoader(QString programData, ArticlePanel& articles, SettingsPanel& settings, Timing& timing,
               QObject* parent = nullptr);

    bool isRunning() const { return m_running; }
    void start();

Q_SIGNALS:
    void finished();

private:
    void fillNextSlot();
    void finish();

    QString m_programData;
    ArticlePanel& m_articles;
    SettingsPanel& m_settings;
    Timing& m_timing;
    DemoPlan m_plan;
    qsizetype m_next = 0;
    bool m_running = false;
};

} // namespace morvane
