#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Tiles of B are laid over A one after another.
class SettingsTransitionPuzzle : public SettingsOf<SettingsTransitionPuzzle> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionPuzzle";

    // Order of the tiles: 0 from the left, 1 from the right, 2 from the middle row, 3 in a circle from the outside.
    int mode = 0;
};

}  // namespace Korvel::Proc
