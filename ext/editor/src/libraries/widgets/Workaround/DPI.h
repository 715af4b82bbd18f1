#pragma once

namespace Workaround {

// Turns on high-DPI scaling; call before the application object exists.
class DPI {
public:
    static void apply();
};

}  // namespace Workaround
