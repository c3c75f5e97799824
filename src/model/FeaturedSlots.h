#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace morvane {

// Colours of a slot's caption, as 0xRRGGBB.
enum class SlotColour : std::uint32_t { Red = 0xFF0000, Blue = 0x0000FF };

inline const QString kSlotNotSelected = QStringLiteral("Not Selected");

struct Slot {
    QString caption; // the article's file name, or "Not Selected"
    QString path;    // full path of the article; empty when the slot is empty
    SlotColour colour = SlotColour::Red;
    QString buttonCaption; // caption of the slot's button

    bool isFilled() const { return !path.isEmpty(); }
};

// The five places of the site's main page: slot 0 is the main article, slots 1 to 4 the featured
// articles #1 to #4. Nothing keeps them unique or tied to the current article folder.
class FeaturedSlots final {
public:
    static constexpr int kCount = 5;

    FeaturedSlots();

    void fillSlot(int n, const QString& fileName, const QString& folder);
    void clearSlot(int n);

    const Slot& slot(int n) const { return m_slots.at(std::size_t(n)); }
    // The first slot without an article, or -1 when all five are filled.
    int firstEmpty() const;

private:
    std::array<Slot, kCount> m_slots;
};

} // namespace morvane
