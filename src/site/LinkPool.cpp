#include "site/LinkPool.h"

namespace morvane {

const QString& LinkPool::next()
{
    m_cursor = (m_cursor < 0 || m_cursor >= m_paths.size() - 1) ? 0 : m_cursor + 1;
    return m_paths.at(m_cursor);
}

} // namespace morvane
