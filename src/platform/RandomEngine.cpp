#include "platform/RandomEngine.h"

namespace morvane {

RandomEngine RandomEngine::fromRandomDevice()
{
    std::random_device device;
    const std::uint64_t seed = (std::uint64_t(device()) << 32) ^ device();
    return RandomEngine(seed);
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
