#include "platform/StringOps.h"

#include <QFileInfo>

namespace morvane {

QString replaceAll(const QString& text, const QString& find, const QString& replacement,
                   Qt::CaseSensitivity cs)
{
    if (find.isEmpty())
        return text;
    const QChar first = find.front();
    if (cs == Qt::CaseInsensitive || first.isLetterOrNumber() || first.isSpace()) {
        QString result = text;
        return result.replace(find, replacement, cs);
    }
    // Pages are filled by many replacements of tags ("#SITENAME#") that mostly do not occur, and
    // such a rare first character is found fastest by the vectorised character search, the rest
    // then compared where it stands.
    const QStringView view(text);
    const qsizetype length = find.size();
    QString result;
    qsizetype copied = 0;
    for (qsizetype at = view.indexOf(first); at >= 0 && at + length <= view.size();
         at = view.indexOf(first, at)) {
        if (view.sliced(at, length) != find) {
            ++at;
            continue;
        }
        if (copied == 0)
            result.reserve(text.size() + (replacement.size() - length) * 4);
        result.append(view.sliced(copied, at - copied));
        result.append(replacement);
        at += length;
        copied = at;
    }
    if (copied == 0)
        return text;
    result.append(view.sliced(copied));
    return result;
}

QStringList splitToList(const QString& text, const QString& delimiter, const QString& filter)
{
    QStringList pieces = text.split(delimiter, Qt::SkipEmptyParts);
    if (!filter.isEmpty())
        pieces.removeIf([&](const QString& piece) { return !piece.contains(filter); });
    return pieces;
}

bool isFolder(const QString& path)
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
