#pragma once

#include "desktop.h"

namespace quillo {

// Opens links and documents through QDesktopServices (xdg-open on Linux).
class QtDesktop final : public Desktop {
public:
    ShellResult open(const QString &target) override;
};

} // namespace quillo
