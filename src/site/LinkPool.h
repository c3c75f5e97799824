#pragma once

#include <QString>
#include <QStringList>

namespace morvane {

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

private:
    QStringList m_paths;
    qsizetype m_cursor = -1;
};

} // namespace morvane
