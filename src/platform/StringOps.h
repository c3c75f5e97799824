#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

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

// The places of a few kinds of character in a text, in order. The text is read once, sixteen
// characters a step where the processor allows, into a bit for each character: most of a text
// holds none of them, and a place is then found by its bit.
class UnitFinder final {
public:
    UnitFinder(QStringView text, std::initializer_list<char16_t> units);

    // The first place at or after `from` that holds one of the characters; the text's size for none.
    qsizetype next(qsizetype from) const
    {
        if (from >= m_size)
            return m_size;
        std::size_t word = std::size_t(from / 64);
        std::uint64_t bits = m_found[word] & (~std::uint64_t(0) << (from % 64));
        while (bits == 0) {
            if (++word == m_found.size())
                return m_size;
            bits = m_found[word];
        }
        return qsizetype(word * 64) + std::countr_zero(bits);
    }

private:
    qsizetype m_size;
    std::vector<std::uint64_t> m_found; // bit n of word w for the character at 64 w + n
};

// True when `path` is an existing folder.
bool isFolder(const QString& path);

// True when `name` can stand as one file or folder name on every platform: not empty, not "." or
// "..", and free of path separators, control characters and the characters Windows forbids.
bool isPlainNameSegment(const QString& name);

} // namespace morvane
