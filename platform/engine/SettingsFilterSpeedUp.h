#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Plays a stream faster or slower: video by retiming its frames, audio by
// a tempo change that keeps the pitch.
class SettingsFilterSpeedUp : public SettingsOf<SettingsFilterSpeedUp> {
public:
    static constexpr const char* CLASS_ID = "SettingsFilterSpeedUp";

    explicit SettingsFilterSpeedUp(double speedUp = 1.0) : speedUp_(speedUp) {}

    // Above 1 plays faster: output time t shows source time t * speedUp.
    void SetSpeedUp(double speedUp) { speedUp_ = speedUp; }
    double GetSpeedUp() const { return speedUp_; }

private:
    double speedUp_;
};

}  // namespace Korvel::Proc
