#pragma once

#include <QStringView>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane {

// A hash map from words to values, for the look-ups a rewrite makes at every word of a text, most
// of them for words the map does not hold. The slots are one array probed in order, so a look-up
// mostly reads one slot, where a map of linked nodes follows two pointers. The map keeps views: the
// words must outlive it.
template <typename Value> class WordMap final {
public:
    // The value of the word, added (value-initialised) when the map does not hold it yet.
    Value& operator[](std::u16string_view word)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        const std::uint64_t hash = hashOf(word);
        Slot& slot = m_slots[slotOf(word, hash)];
        if (!slot.used) {
            slot = Slot{hash, word, Value(), true};
            ++m_count;
        }
        return slot.value;
    }

    // The value of the word; nullptr when the map does not hold it.
    const Value* find(std::u16string_view word) const
    {
        if (m_slots.empty())
            return nullptr;
        const Slot& slot = m_slots[slotOf(word, hashOf(word))];
        return slot.used ? &slot.value : nullptr;
    }
    const Value* find(QStringView word) const
    {
        return find(
            std::u16string_view(reinterpret_cast<const char16_t*>(word.utf16()), std::size_t(word.size())));
    }

    void reserve(std::size_t count)
    {
        while (count * 2 > m_slots.size())
            grow();
    }

    // Calls f(word, value) for every entry, in no particular order.
    template <typename F> void forEach(F&& f)
    {
        for (Slot& slot : m_slots) {
            if (slot.used)
                f(slot.word, slot.value);
        }
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::u16string_view word;
        Value value{};
        bool used = false;
    };

    static std::uint64_t hashOf(std::u16string_view word)
    {
        std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ word.size();
        const char16_t* at = word.data();
        std::size_t left = word.size();
        for (; left >= 4; at += 4, left -= 4) {
            std::uint64_t chunk = 0;
            std::memcpy(&chunk, at, sizeof chunk);
            hash = (hash ^ chunk) * 0xFF51AFD7ED558CCDULL;
            hash ^= hash >> 32;
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, at, left * sizeof(char16_t));
        hash = (hash ^ rest) * 0xC4CEB9FE1A85EC53ULL;
        return hash ^ (hash >> 29);
    }

    // The slot that holds the word, or the free slot where it would go.
    std::size_t slotOf(std::u16string_view word, std::uint64_t hash) const
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t index = std::size_t(hash) & mask;; index = (index + 1) & mask) {
            const Slot& slot = m_slots[index];
            if (!slot.used || (slot.hash == hash && slot.word == word))
                return index;
        }
    }

    void grow()
    {
        std::vector<Slot> old =
            std::exchange(m_slots, std::vector<Slot>(m_slots.empty() ? 16 : m_slots.size() * 2));
        for (Slot& slot : old) {
            if (slot.used)
                m_slots[slotOf(slot.word, slot.hash)] = std::move(slot);
        }
    }

    std::vector<Slot> m_slots; // a power of two of them, at most half used
    std::size_t m_count = 0;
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
    WordSet() = default;
    // The map holds views into the copies: the set moves, but is not copied.
    WordSet(const WordSet&) = delete;
    WordSet& operator=(const WordSet&) = delete;
    WordSet(WordSet&&) = default;
    WordSet& operator=(WordSet&&) = default;

    void insert(QStringView word)
    {
        if (contains(word))
            return;
        m_words.emplace_back(reinterpret_cast<const char16_t*>(word.utf16()), std::size_t(word.size()));
        m_map[m_words.back()] = true;
    }
    bool contains(QStringView word) const { return m_map.find(word) != nullptr; }
    bool isEmpty() const { return m_words.empty(); }

private:
    std::deque<std::u16string> m_words; // a deque never moves what it holds
    WordMap<bool> m_map;
};

} // namespace morvane
