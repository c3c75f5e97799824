/*
 * Fills, clears and searches the five slots. Every access goes through std::array::at, so an index
 * outside 0 to 4 throws std::out_of_range.
 */
#include "model/FeaturedSlots.h"

#include <QDir>

namespace morvane {

void FeaturedSlots::fillSlot(int n, const QString& fileName, const QString& folder)
{
    m_slots.at(std::size_t(n)) = Slot{fileName, QDir(folder).filePath(fileName)};
}

void FeaturedSlots::clearSlot(int n)
{
    m_slots.at(std::size_t(n)) = Slot{};
}

int FeaturedSlots::firstEmpty() const
{
    for (int n = 0; n < kCount; ++n) {
        if (!m_slots.at(std::size_t(n)).isFilled())
            return n;
    }
    return -1;
}

} // namespace morvane
