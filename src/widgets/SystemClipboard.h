#pragma once

#include "platform/Clipboard.h"

namespace morvane {

// The desktop's clipboard.
class SystemClipboard final : public Clipboard {
public:
    void setText(const QString& text) override;
};

} // namespace morvane
