#pragma once

#include <QString>

namespace morvane {

// The system clipboard, as windows use it. Tests keep the text in memory.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Empties the clipboard and puts `text` on it.
    virtual void setText(const QString& text) = 0;
};

} // namespace morvane
