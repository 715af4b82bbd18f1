#pragma once

#include <logic/Overlay/ScriptDescription.h>

// Scripts that leave the motion to the elements' roles and decide only when
// each element lives.
namespace Script {

// Every element a timed item over the whole window.
struct Empty {
    static ScriptDescription description();
};
struct TitleStandard {
    static ScriptDescription description();
};
struct CalloutStandard {
    static ScriptDescription description();
};
struct CalloutAnimated {
    static ScriptDescription description();
};

// Each element lives inside the window of the one before it.
struct OneByOne {
    static ScriptDescription description();
};

}  // namespace Script
