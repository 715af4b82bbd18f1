#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Splits the picture into `amountHor` by `amountVer` blocks of one colour; `type` 0
// square blocks, 1 blocks with dark seams.
class SettingsEffectMosaic : public SettingsOf<SettingsEffectMosaic> {
public:
    static constexpr const char* CLASS_ID = "SettingsEffectMosaic";

    int type = 0;
    int amountHor = 10;
    int amountVer = 10;
};

}  // namespace Korvel::Proc
