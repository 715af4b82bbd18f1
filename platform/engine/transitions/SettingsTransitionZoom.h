#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// A cross zoom: A zooms with a radial blur into B.
class SettingsTransitionZoom : public SettingsOf<SettingsTransitionZoom> {
public:
    static constexpr const char* CLASS_ID = "SettingsTransitionZoom";

    void SetType(int value) { type = value; }

    // 0 in, 1 out, 2 in and out.
    int type = 0;
};

}  // namespace Korvel::Proc
