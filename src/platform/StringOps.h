#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>

namespace morvane {

// Every occurrence of `find`, non-overlapping, left to right, replaced by `replacement`. An empty
// `find` leaves the text as it is.
QString replaceAll(const QString& text, const QString& find, const QString& replacement,
                   Qt::CaseSensitivity cs);

// The pieces of `text` between delimiters, in text order; with a filter, only the pieces that
// contain it. Empty pieces are left out.
QStringList splitToList(const QString& text, const QString& delimiter, const QString& filter = {});

// The character in lower case when it is an ASCII capital, otherwise as it is: the lower-casing of
// the text scans, without a call to the Unicode tables for each character.
constexpr QChar lowerAscii(QChar c)
{
    return c >= u'A' && c <= u'Z' ? QChar(char16_t(c.unicode() + (u'a' - u'A'))) : c;
}

// True when every character of the text is ASCII.
inline bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The places of a few kinds of character in a text, in order, each kind found with Qt's vectorised
// search: most of a text holds none of them, and it is passed over at many characters a step.
template <std::size_t N> class UnitFinder {
public:
    UnitFinder(QStringView text, const std::array<char16_t, N>& units) : m_text(text), m_units(units)
    {
        m_next.fill(-1);
    }

    // The first place at or after `from` that holds one of the characters; the text's size for none.
    qsizetype next(qsizetype from)
    {
        qsizetype first = m_text.size();
        for (std::size_t n = 0; n < N; ++n) {
            if (m_next[n] < from) {
                const qsizetype found = m_text.indexOf(QChar(m_units[n]), from);
                m_next[n] = found < 0 ? m_text.size() : found;
            }
            first = std::min(first, m_next[n]);
        }
        return first;
    }

private:
    QStringView m_text;
    std::array<char16_t, N> m_units;
    std::array<qsizetype, N> m_next{};
};

// True when `path` is an existing folder.
bool isFolder(const QString& path);

// True when `name` can stand as one file or folder name on every platform: not empty, not "." or
// "..", and free of path separators, control characters and the characters Windows forbids.
bool isPlainNameSegment(const QString& name);

} // namespace morvane
