#include "platform/StringOps.h"

#include <QFileInfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane {

UnitFinder::UnitFinder(QStringView text, std::initializer_list<char16_t> units)
    : m_size(text.size()), m_found(std::size_t(text.size() / 64 + 1), 0)
{
    const char16_t* letters = text.utf16();
    qsizetype at = 0;
#if defined(__SSE2__)
    constexpr std::size_t kMostUnits = 16; // more are looked for one character at a time
    __m128i wanted[kMostUnits];
    const std::size_t count = units.size() <= kMostUnits ? units.size() : 0;
    std::transform(units.begin(), units.begin() + count, wanted,
                   [](char16_t unit) { return _mm_set1_epi16(short(unit)); });
    const auto found = [&](qsizetype from) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(letters + from));
        __m128i any = _mm_setzero_si128();
        for (std::size_t n = 0; n < count; ++n)
            any = _mm_or_si128(any, _mm_cmpeq_epi16(block, wanted[n]));
        return any;
    };
    // Sixteen characters a step: their comparisons packed into one byte each, then one bit each;
    // a word of bits is written once it is full.
    for (; count > 0 && at + 64 <= m_size; at += 64) {
        std::uint64_t word = 0;
        for (qsizetype step = 0; step < 4; ++step) {
            const __m128i bytes = _mm_packs_epi16(found(at + 16 * step), found(at + 16 * step + 8));
            word |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(bytes))) << (16 * step);
        }
        m_found[std::size_t(at / 64)] = word;
    }
    for (; count > 0 && at + 8 <= m_size; at += 8) {
        const auto bits = std::uint64_t(_mm_movemask_epi8(_mm_packs_epi16(found(at), _mm_setzero_si128())));
        m_found[std::size_t(at / 64)] |= bits << (at % 64);
    }
#endif
    for (; at < m_size; ++at) {
        if (std::find(units.begin(), units.end(), letters[at]) != units.end())
            m_found[std::size_t(at / 64)] |= std::uint64_t(1) << (at % 64);
    }
}

QString replaceAll(const QString& text, const QString& find, const QString& replacement,
                   Qt::CaseSensitivity cs)
{
    if (find.isEmpty())
        return text;
    const QChar first = find.front();
    // Pages are filled by many replacements of tags ("#SITENAME#") that mostly do not occur, and
    // rule groups are taken apart at their braces and bars: such a rare first character is found
    // fastest by the vectorised character search, the rest then compared where it stands. Case
    // ignored, only an ASCII mark is sure to match no character but itself.
    if (first.isLetterOrNumber() || first.isSpace() ||
        (cs == Qt::CaseInsensitive && first.unicode() >= 0x80)) {
        QString result = text;
        return result.replace(find, replacement, cs);
    }
    const QStringView view(text);
    const qsizetype length = find.size();
    QString result;
    qsizetype copied = 0;
    for (qsizetype at = view.indexOf(first); at >= 0 && at + length <= view.size();
         at = view.indexOf(first, at)) {
        if (view.sliced(at, length).compare(find, cs) != 0) {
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
