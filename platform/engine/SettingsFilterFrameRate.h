#pragma once

#include <engine/Settings.h>

#include <boost/rational.hpp>

namespace Korvel::Proc {

// Turns a video stream into one of a constant frame rate.
class SettingsFilterFrameRate : public SettingsOf<SettingsFilterFrameRate> {
public:
    static constexpr const char* CLASS_ID = "SettingsFilterFrameRate";
    // A rate whose numerator and denominator both hold this value keeps the
    // source's own frame rate.
    static constexpr long long MARK_USE_ORIGINAL_FRAMERATE = 0;

    SettingsFilterFrameRate() = default;
    explicit SettingsFilterFrameRate(const boost::rational<long long>& frameRate) : frameRate(frameRate) {}

    // Frames per second; a rate of 0 or less passes the frames unchanged.
    boost::rational<long long> frameRate{0};
    // Output frames also end where source frames start: at least the rate's
    // frames, and each source frame's start kept for a stream that is
    // resampled again later (a clip placed on a timeline of that rate at any
    // time).
    bool keepsSourceEdges = false;
};

}  // namespace Korvel::Proc
