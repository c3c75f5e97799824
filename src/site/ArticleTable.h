#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <span>

namespace morvane {

class WorkerPool;

// One article of a build as its page and the links to it name it, worked out once.
struct ArticleEntry {
    QString path;
    bool readable = false;
    QString text;         // the file's text; why it could not be read when it could not
    QString pageFileName; // pageFileName(path)
    QString address;      // the page file name as it stands in a link
    QString title;        // the title, HTML-escaped
    QString summary;      // the text up to its first period
    QString firstLine;    // what "More Articles" links show
    bool empty = true;    // no text at all: nothing to link with
};

// The article files one build reads, each read once, on every worker of the pool.
class ArticleTable final {
public:
    // Reads the files at `paths` (the positions of the table are those of the list).
    void read(const QStringList& paths, WorkerPool& workers);

    qsizetype size() const { return m_entries.size(); }
    const ArticleEntry& at(qsizetype index) const { return m_entries.at(index); }
    std::span<const ArticleEntry> entries() const
    {
        return {m_entries.constData(), std::size_t(m_entries.size())};
    }

private:
    QList<ArticleEntry> m_entries;
};

} // namespace morvane
