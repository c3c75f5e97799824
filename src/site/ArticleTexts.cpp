#include "site/ArticleTexts.h"

#include "platform/TextFile.h"

#include <QDir>

namespace morvane {

const QString* ArticleTexts::text(const QString& path, QString* error)
{
    auto it = m_entries.find(path);
    if (it == m_entries.end()) {
        Entry entry;
        QString reason;
        entry.ok = LoadText(path, entry.text, &reason);
        if (!entry.ok)
            entry.text = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
        it = m_entries.insert(path, entry);
    }
    if (it->ok)
        return &it->text;
    if (error)
        *error = it->text;
    return nullptr;
}

} // namespace morvane
