/*
 * Loads each article text at most once per path and caches the outcome, failures included, so a
 * repeated call returns the stored text or reason.
 */
#include "site/ArticleTexts.h"

#include "platform/TextFile.h"

namespace morvane {

const QString* ArticleTexts::text(const QString& path, QString* error)
{
    auto it = m_entries.find(path);
    if (it == m_entries.end()) {
        Entry entry;
        QString reason;
        entry.ok = loadText(path, entry.text, &reason);
        if (!entry.ok)
            entry.text = reason;
        it = m_entries.emplace(path, std::move(entry)).first;
    }
    if (it->second.ok)
        return &it->second.text;
    if (error)
        *error = it->second.text;
    return nullptr;
}

} // namespace morvane
