#include "model/FeaturedSlots.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace morvane {

FeaturedSlots::FeaturedSlots()
{
    for (int n = 0; n < kCount; ++n) {
        Slot& slot = m_slots.at(std::size_t(n));
        slot.caption = kSlotNotSelected;
        slot.buttonCaption = n == 0 ? u"Use Selected Article as the Main Article"_s
                                    : u"Use Selected Article as Featured Article #"_s + QString::number(n);
    }
}

void FeaturedSlots::fillSlot(int n, const QString& fileName, const QString& folder)
{
    Slot& slot = m_slots.at(std::size_t(n));
    slot.caption = fileName;
    slot.colour = SlotColour::Blue;
    slot.path = QDir(folder).filePath(fileName);
    slot.buttonCaption =
        n == 0 ? u"Remove Article (Main Article)"_s : u"Remove Article ( #"_s + QString::number(n) + u')';
}

void FeaturedSlots::clearSlot(int n)
{
    Slot& slot = m_slots.at(std::size_t(n));
    slot.caption = kSlotNotSelected;
    slot.colour = SlotColour::Red;
    slot.path.clear();
    slot.buttonCaption = n == 0 ? u"Use Current Article For Main Article"_s
                                : u"Use Current Article as Article #"_s + QString::number(n);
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
