#pragma once

#include "platform/RandomEngine.h"

#include <QString>
#include <QStringList>

namespace morvane {

// The pool positions of one page's "More Articles" attempts: `count` positions from `first`,
// wrapping round to the start of the pool.
struct LinkAttempts {
    qsizetype first = 0;
    int count = 0;
};

// The articles that "More Articles" blocks link to, with a cursor. The cursor keeps advancing over
// all pages of a build, so consecutive pages continue the list, and wraps round-robin at its end.
class LinkPool final {
public:
    LinkPool() = default;
    explicit LinkPool(QStringList paths) : m_paths(std::move(paths)) {}

    const QStringList& paths() const { return m_paths; }
    bool isEmpty() const { return m_paths.isEmpty(); }
    // The position of the item last taken; -1 before the first.
    qsizetype cursor() const { return m_cursor; }

    // Moves the cursor one item on, from the last item back to the first, and returns that item.
    // The pool must not be empty.
    const QString& next();
    // Takes the next `count` items at once, as `count` calls of next() would, and says where they are.
    LinkAttempts take(int count);
    // The attempts of one page's "More Articles" block: 3 to 6 of them, drawn from `random`.
    LinkAttempts takeAttempts(RandomEngine& random) { return take(random.randomNumber(3) + 3); }
    // The position `step` items after `attempts.first`.
    qsizetype position(const LinkAttempts& attempts, int step) const
    {
        return (attempts.first + step) % m_paths.size();
    }

private:
    QStringList m_paths;
    qsizetype m_cursor = -1;
};

} // namespace morvane
