#include "rewriter/Spinner.h"

#include <vector>

namespace morvane {

QString spin(const QString& spinText, RandomEngine& random)
{
    if (!spinText.contains(u'{'))
        return spinText; // nothing to choose
    const qsizetype size = spinText.size();
    // The closing brace of every opening brace that has one; an opening brace without one and a
    // closing brace without an opening one are plain text.
    std::vector<qsizetype> closing(std::size_t(size), -1);
    std::vector<qsizetype> open;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = spinText.at(i);
        if (c == u'{') {
            open.push_back(i);
        } else if (c == u'}' && !open.empty()) {
            closing[std::size_t(open.back())] = i;
            open.pop_back();
        }
    }

    QString result;
    result.reserve(size);
    // Ranges of the text still to copy, innermost last, so deep nesting needs no recursion.
    struct Range {
        qsizetype from;
        qsizetype to;
    };
    std::vector<Range> pending{{0, size}};
    std::vector<qsizetype> bars;
    while (!pending.empty()) {
        Range& range = pending.back();
        if (range.from >= range.to) {
            pending.pop_back();
            continue;
        }
        const qsizetype start = range.from;
        if (spinText.at(start) != u'{' || closing[std::size_t(start)] < 0) {
            qsizetype end = start + 1;
            while (end < range.to && !(spinText.at(end) == u'{' && closing[std::size_t(end)] >= 0))
                ++end;
            result.append(QStringView(spinText).sliced(start, end - start));
            range.from = end;
            continue;
        }
        const qsizetype close = closing[std::size_t(start)];
        range.from = close + 1;
        // The bars of this group, not those of the groups nested in it.
        bars.clear();
        for (qsizetype i = start + 1; i < close; ++i) {
            if (spinText.at(i) == u'{' && closing[std::size_t(i)] >= 0)
                i = closing[std::size_t(i)];
            else if (spinText.at(i) == u'|')
                bars.push_back(i);
        }
        const std::size_t choice = std::size_t(random.below(bars.size() + 1));
        const qsizetype from = choice == 0 ? start + 1 : bars[choice - 1] + 1;
        const qsizetype to = choice == bars.size() ? close : bars[choice];
        pending.push_back({from, to});
    }
    return result;
}

} // namespace morvane
