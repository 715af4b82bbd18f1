#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A breaks into small pieces that fall away over B.
class SettingsTransitionPieces : public SettingsOf<SettingsTransitionPieces> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionPieces";
};

}  // namespace Korvel::Proc
