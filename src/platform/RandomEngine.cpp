#include "platform/RandomEngine.h"

namespace morvane {

std::uint64_t RandomEngine::deviceSeed()
{
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

RandomEngine RandomEngine::fromRandomDevice()
{
    return RandomEngine(deviceSeed());
}

std::uint64_t RandomEngine::streamSeed(std::uint64_t seed, std::uint64_t stream)
{
    // SplitMix64 of the seed and the stream's number: neighbouring streams get unrelated seeds.
    std::uint64_t z = seed + (stream + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

RandomEngine RandomEngine::seededOrRandom(std::optional<std::uint64_t> seed)
{
    return seed ? RandomEngine(*seed) : fromRandomDevice();
}

std::uint64_t RandomEngine::below(std::uint64_t n)
{
    // Rejects the few draws of the incomplete last block so every result is equally likely.
    const std::uint64_t threshold = (0 - n) % n;
    std::uint64_t draw = m_engine();
    while (draw < threshold)
        draw = m_engine();
    return draw % n;
}

int RandomEngine::randomNumber(int limit)
{
    if (limit <= 0)
        return 0;
    return int(below(std::uint64_t(limit) + 1));
}

void RandomEngine::shuffle(QStringList& list)
{
    for (qsizetype i = list.size() - 1; i > 0; --i)
        list.swapItemsAt(i, qsizetype(below(std::uint64_t(i) + 1)));
}

} // namespace morvane
