/*
 * Runs the demo set-up as a chain of timer callbacks. start applies the texts and the folder at
 * once. Each pause then fills one planned slot. finish selects the background and emits finished,
 * with m_running true until then.
 */
#include "mainwindow/DemoLoader.h"

#include "mainwindow/ArticlePanel.h"
#include "mainwindow/SettingsPanel.h"
#include "platform/Timing.h"

namespace morvane {

DemoLoader::DemoLoader(QString programData, ArticlePanel& articles, SettingsPanel& settings, Timing& timing,
                       QObject* parent)
    : QObject(parent), m_programData(std::move(programData)), m_articles(articles), m_settings(settings),
      m_timing(timing)
{
}

void DemoLoader::start()
{
    m_running = true;
    // The plan is built from the program data and the panel's current article folder.
    m_plan = planDemoData(m_programData, m_articles.articles());
    m_next = 0;

    SiteSettings texts = m_settings.settings();
    applyDemoTexts(texts);
    m_settings.setTexts(texts);
    // A plan with no article folder leaves the chooser where it is.
    if (!m_plan.articleFolder.isEmpty())
        m_articles.setArticleFolder(m_plan.articleFolder);
    // Each step schedules the next one through Timing, so the window keeps handling events between
    // slots.
    m_timing.after(kSlotPause, this, [this] { fillNextSlot(); });
}

void DemoLoader::fillNextSlot()
{
    // A plan with no slots finishes after a single pause.
    if (m_next >= m_plan.slots.size()) {
        finish();
        return;
    }
    // The file is selected in the list first, so the user sees it, and the slot takes the plan's
    // slot folder rather than the list's folder.
    const DemoSlot& next = m_plan.slots.at(m_next++);
    m_articles.selectArticle(next.fileName);
    m_articles.fillSlot(next.slot, next.fileName, m_plan.slotFolder);
    m_timing.after(kSlotPause, this, [this] { fillNextSlot(); });
}

void DemoLoader::finish()
{
    m_settings.selectBackground(m_plan.backgroundFile);
    m_running = false;
    Q_EMIT finished();
}

} // namespace morvane
