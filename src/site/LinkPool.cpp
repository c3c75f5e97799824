/*
 * Keeps a round-robin cursor over the pool. With 5 paths and cursor 3, take(4) covers positions 4,
 * 0, 1, 2 and leaves the cursor at 2, as next() four times would.
 */
#include "site/LinkPool.h"

namespace morvane {

const QString& LinkPool::next()
{
    m_cursor = (m_cursor < 0 || m_cursor >= m_paths.size() - 1) ? 0 : m_cursor + 1;
    return m_paths.at(m_cursor);
}

LinkAttempts LinkPool::take(int count)
{
    LinkAttempts attempts;
    attempts.first = (m_cursor < 0 || m_cursor >= m_paths.size() - 1) ? 0 : m_cursor + 1;
    attempts.count = count;
    if (count > 0)
        m_cursor = (attempts.first + count - 1) % m_paths.size();
    return attempts;
}

} // namespace morvane
