/*
 * Reads every article of a build in parallel into a list sized up front. Each worker index owns
 * one slot, so entries are filled without locking. An unreadable file keeps its failure reason in
 * text and leaves summary, first line and the empty flag at their defaults.
 */
#include "site/ArticleTable.h"

#include "platform/TextFile.h"
#include "site/ArticleNaming.h"
#include "site/WorkerPool.h"

namespace morvane {

void ArticleTable::read(const QStringList& paths, WorkerPool& workers)
{
    // Sizing first keeps each index's entry in place while the workers write into it.
    m_entries = QList<ArticleEntry>(paths.size());
    workers.run(paths.size(), [this, &paths](qsizetype index) {
        ArticleEntry& entry = m_entries[index];
        entry.path = paths.at(index);
        entry.pageFileName = pageFileName(entry.path);
        entry.address = pageAddress(entry.pageFileName);
        entry.title = escapeHtml(articleTitle(entry.path));
        QString reason;
        entry.readable = loadText(entry.path, entry.text, &reason);
        if (!entry.readable) {
            entry.text = reason;
            return;
        }
        entry.empty = entry.text.isEmpty();
        entry.summary = articleSummary(entry.text);
        qsizetype lineEnd = 0;
        // The first line stops at the first CR or LF, so "Intro\r\nMore" gives "Intro".
        while (lineEnd < entry.text.size() && entry.text.at(lineEnd) != u'\r' &&
               entry.text.at(lineEnd) != u'\n')
            ++lineEnd;
        entry.firstLine = entry.text.first(lineEnd);
    });
}

} // namespace morvane
