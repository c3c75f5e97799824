#pragma once

#include <QHashFunctions> // std::hash of QString
#include <QString>
#include <unordered_map>

namespace morvane {

// The article files one build reads, each read once: a page, its related articles' summaries and
// the first lines of linked articles all come from the same text.
class ArticleTexts final {
public:
    // The text of the article at `path`, or nullptr with the reason (without the path) in `error`
    // when it cannot be read. The pointer stays valid while the object lives.
    const QString* text(const QString& path, QString* error = nullptr);

private:
    struct Entry {
        bool ok = false;
        QString text; // the file's text, or the reason it could not be read
    };
    std::unordered_map<QString, Entry> m_entries; // nodes do not move, so the texts stay put
};

} // namespace morvane
