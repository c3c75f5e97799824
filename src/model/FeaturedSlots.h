#pragma once

#include <QString>
#include <array>

namespace morvane {

// One place of the site's main page and the article it holds.
struct Slot {
    QString name; // the article's file name; empty when the slot is empty
    QString path; // full path of the article; empty when the slot is empty

    bool isFilled() const { return !path.isEmpty(); }
};

// The five places of the site's main page: slot 0 is the main article, slots 1 to 4 the featured
// articles #1 to #4. Nothing keeps them unique or tied to the current article folder.
class FeaturedSlots final {
public:
    static constexpr int kCount = 5;

    void fillSlot(int n, const QString& fileName, const QString& folder);
    void clearSlot(int n);

    const Slot& slot(int n) const { return m_slots.at(std::size_t(n)); }
    // The first slot without an article, or -1 when all five are filled.
    int firstEmpty() const;

private:
    std::array<Slot, kCount> m_slots;
};

} // namespace morvane
