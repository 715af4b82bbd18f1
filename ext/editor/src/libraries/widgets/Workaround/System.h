#pragma once

namespace Workaround {

// Raises the process's soft limit of open files; call first at start-up.
class System {
public:
    static void apply();
};

}  // namespace Workaround
