#include "platform/StringOps.h"

#include <QFileInfo>

namespace morvane {

QString Replace(const QString& text, const QString& find, const QString& replacement, int compare)
{
    if (find.isEmpty())
        return text;
    QString result = text;
    return result.replace(find, replacement,
                          compare == kCompareIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

QStringList SplitToList(const QString& text, const QString& delimiter, const QString& filter)
{
    QStringList pieces = text.split(delimiter, Qt::SkipEmptyParts);
    if (!filter.isEmpty())
        pieces.removeIf([&](const QString& piece) { return !piece.contains(filter); });
    return pieces;
}

bool Exists(const QString& path)
{
    return QFileInfo(path).isDir();
}

bool isPlainNameSegment(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
        switch (c.unicode()) {
        case u'/':
        case u'\\':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return false;
        default:
            break;
        }
    }
    return true;
}

} // namespace morvane
