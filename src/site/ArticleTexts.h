#pragma once

#include <QHash>
#include <QString>

namespace morvane {

// The article files one build reads, each read once: a page, its related articles' summaries and
// the first lines of linked articles all come from the same text.
class ArticleTexts {
public:
    // The text of the article at `path`, or nullptr with `error` filled when it cannot be read.
    const QString* text(const QString& path, QString* error = nullptr);

private:
    struct Entry {
        bool ok = false;
        QString text; // the file's text, or the reason it could not be read
    };
    QHash<QString, Entry> m_entries;
};

} // namespace morvane
