#pragma once

#include <logic/Overlay/ScriptDescription.h>

// The script of timer titles: each timer element's clock runs from the start
// of its window to its end.
namespace Script {

struct Timer {
    static ScriptDescription description();
};

}  // namespace Script
