#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// B appears block by block, in a shuffled order.
class SettingsTransitionMatrix : public SettingsOf<SettingsTransitionMatrix> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionMatrix";

    void SetBlockCount(unsigned int value) { blockCount = value; }
    void SetSmoothness(unsigned int value) { smoothness = value; }

    // Blocks across.
    unsigned int blockCount = 8u;
    // 0 blocks switch at once; more lets each one fade for longer.
    unsigned int smoothness = 0u;
};

}  // namespace Korvel::Proc
