#pragma once

#include <QStringView>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace morvane {

// A hash map from words to values, for the look-ups a rewrite makes at every word of a text. The
// slots are one small array of 8 bytes each, probed in order: a look-up mostly reads one slot, and
// reads the word it holds (kept in one block of text with the others) only when the slot's part of
// the hash matches. The map keeps copies of its words.
template <typename Value> class WordMap final {
public:
    // The value of the word, added (value-initialised) when the map does not hold it yet. Adding a
    // word may move the values: a reference holds until the next word is added.
    Value& operator[](QStringView word)
    {
        if ((m_entries.size() + 1) * 2 > m_slots.size())
            grow();
        const std::uint64_t hash = hashOf(word);
        Slot& slot = m_slots[slotOf(word, hash)];
        if (slot.entry == 0) {
            m_entries.push_back({hash, m_words.size(), std::size_t(word.size()), Value()});
            m_words.append(reinterpret_cast<const char16_t*>(word.utf16()), std::size_t(word.size()));
            slot = {std::uint32_t(hash >> 32), std::uint32_t(m_entries.size())};
        }
        return m_entries[slot.entry - 1].value;
    }

    // The value of the word; nullptr when the map does not hold it.
    const Value* find(QStringView word) const
    {
        if (m_slots.empty())
            return nullptr;
        const Slot& slot = m_slots[slotOf(word, hashOf(word))];
        return slot.entry == 0 ? nullptr : &m_entries[slot.entry - 1].value;
    }

    std::size_t size() const { return m_entries.size(); }

private:
    struct Slot {
        std::uint32_t tag = 0;   // the high half of the word's hash
        std::uint32_t entry = 0; // its index in m_entries plus one; 0 for a free slot
    };
    struct Entry {
        std::uint64_t hash;
        std::size_t offset; // of the word in m_words
        std::size_t size;
        Value value;
    };

    static std::uint64_t hashOf(QStringView word)
    {
        std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ std::uint64_t(word.size());
        const char16_t* at = reinterpret_cast<const char16_t*>(word.utf16());
        std::size_t left = std::size_t(word.size());
        for (; left >= 4; at += 4, left -= 4) {
            std::uint64_t chunk = 0;
            std::memcpy(&chunk, at, sizeof chunk);
            hash = (hash ^ chunk) * 0xFF51AFD7ED558CCDULL;
            hash ^= hash >> 32;
        }
        // The last units are put together by value: a copy of a varying length into a word read
        // back at once stalls the processor.
        std::uint64_t rest = 0;
        for (std::size_t i = 0; i < left; ++i)
            rest |= std::uint64_t(at[i]) << (16 * i);
        hash = (hash ^ rest) * 0xC4CEB9FE1A85EC53ULL;
        return hash ^ (hash >> 29);
    }

    bool holds(const Entry& entry, QStringView word) const
    {
        return entry.size == std::size_t(word.size()) &&
               std::char_traits<char16_t>::compare(m_words.data() + entry.offset,
                                                   reinterpret_cast<const char16_t*>(word.utf16()),
                                                   entry.size) == 0;
    }

    // The slot that holds the word, or the free slot where it would go.
    std::size_t slotOf(QStringView word, std::uint64_t hash) const
    {
        const std::size_t mask = m_slots.size() - 1;
        const auto tag = std::uint32_t(hash >> 32);
        for (std::size_t index = std::size_t(hash) & mask;; index = (index + 1) & mask) {
            const Slot& slot = m_slots[index];
            if (slot.entry == 0 || (slot.tag == tag && holds(m_entries[slot.entry - 1], word)))
                return index;
        }
    }

    void grow()
    {
        m_slots.assign(m_slots.empty() ? 16 : m_slots.size() * 2, Slot());
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t e = 0; e < m_entries.size(); ++e) {
            const std::uint64_t hash = m_entries[e].hash;
            std::size_t index = std::size_t(hash) & mask;
            while (m_slots[index].entry != 0)
                index = (index + 1) & mask;
            m_slots[index] = {std::uint32_t(hash >> 32), std::uint32_t(e + 1)};
        }
    }

    std::vector<Slot> m_slots; // a power of two of them, at most half used
    std::vector<Entry> m_entries;
    std::u16string m_words; // every word, one after the other
};

// A hash map from 64-bit keys to ids (0 or more), for the steps of a tree that a rewrite takes at
// every word of a text.
class StepMap final {
public:
    static constexpr std::int32_t kMissing = -1;

    // The id of the key; kMissing when the map does not hold it.
    std::int32_t find(std::uint64_t key) const
    {
        if (m_slots.empty())
            return kMissing;
        return m_slots[slotOf(key)].id;
    }
    // Adds the key with `id` (0 or more) unless the map holds it; returns the key's id.
    std::int32_t insert(std::uint64_t key, std::int32_t id)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        Slot& slot = m_slots[slotOf(key)];
        if (slot.id == kMissing) {
            slot = {key, id};
            ++m_count;
        }
        return slot.id;
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        std::int32_t id = kMissing;
    };

    static std::uint64_t hashOf(std::uint64_t key)
    {
        key = (key ^ (key >> 31)) * 0x9E3779B97F4A7C15ULL;
        return key ^ (key >> 29);
    }
    std::size_t slotOf(std::uint64_t key) const
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t index = std::size_t(hashOf(key)) & mask;; index = (index + 1) & mask) {
            const Slot& slot = m_slots[index];
            if (slot.id == kMissing || slot.key == key)
                return index;
        }
    }
    void grow()
    {
        std::vector<Slot> old =
            std::exchange(m_slots, std::vector<Slot>(m_slots.empty() ? 16 : m_slots.size() * 2));
        for (const Slot& slot : old) {
            if (slot.id != kMissing)
                m_slots[slotOf(slot.key)] = slot;
        }
    }

    std::vector<Slot> m_slots; // a power of two of them, at most half used
    std::size_t m_count = 0;
};

// A set of words, holding copies of them.
class WordSet final {
public:
    void insert(QStringView word) { m_map[word] = true; }
    bool contains(QStringView word) const { return m_map.find(word) != nullptr; }
    bool isEmpty() const { return m_map.size() == 0; }

private:
    WordMap<bool> m_map;
};

} // namespace morvane
