#pragma once

namespace Korvel::Enums {

// How a step that ends the program goes about it: 0 asks the user first,
// 1 goes ahead without asking.
enum WorkingMode : int {
    WorkingModeAsk = 0,
    WorkingModeSilent = 1,
};

}  // namespace Korvel::Enums
