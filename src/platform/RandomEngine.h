#pragma once

#include <QStringList>
#include <cstdint>
#include <optional>
#include <random>

namespace morvane {

// The one source of randomness. Production seeds it from std::random_device; tests and --seed seed
// it, so a seeded run is reproducible. Draws are computed here rather than by the standard
// distributions, so a seed gives the same results with every standard library.
class RandomEngine final {
public:
    explicit RandomEngine(std::uint64_t seed) : m_engine(seed) {}
    static RandomEngine fromRandomDevice();
    // Seeded with `seed` when there is one, else from std::random_device.
    static RandomEngine seededOrRandom(std::optional<std::uint64_t> seed);
    // A seed from std::random_device.
    static std::uint64_t deviceSeed();
    // The seed of stream `stream` of a run seeded with `seed`: each stream draws on its own, so work
    // split over threads draws the same whatever thread takes which part.
    static std::uint64_t streamSeed(std::uint64_t seed, std::uint64_t stream);

    // A whole number from 0 to `limit`, both included.
    int randomNumber(int limit);

    // A whole number from 0 to n - 1; n must be at least 1.
    std::uint64_t below(std::uint64_t n);

    // Leaves the items in random order (every order equally likely).
    void shuffle(QStringList& list);

private:
    std::mt19937_64 m_engine;
};

} // namespace morvane
