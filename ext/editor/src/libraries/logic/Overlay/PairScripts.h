#pragma once

#include <logic/Overlay/ScriptDescription.h>

// Scripts that move the preset's first two texts as a pair across the scene.
namespace Script {

// The two texts roll up through the scene as one column, the upper first.
struct Credits {
    static ScriptDescription description();
};
// The two texts meet at the scene's centre line from both sides.
struct Overlap {
    static ScriptDescription description();
};
// The two texts cross the scene in opposite directions.
struct Drifting {
    static ScriptDescription description();
};

}  // namespace Script
