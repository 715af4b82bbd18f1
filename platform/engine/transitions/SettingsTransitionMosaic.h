#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A breaks into ever larger tiles that turn into B, then sharpen.
class SettingsTransitionMosaic : public SettingsOf<SettingsTransitionMosaic> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionMosaic";
};

}  // namespace Korvel::Proc
