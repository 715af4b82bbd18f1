#pragma once

#include <engine/Settings.h>

namespace Korvel::Proc {

// Cuts an audio stream into blocks of one duration.
class SettingsAudioPiece : public SettingsOf<SettingsAudioPiece> {
public:
    static constexpr const char* CLASS_ID = "SettingsAudioPiece";

    // Microseconds.
    explicit SettingsAudioPiece(long long pieceDuration) : pieceDuration(pieceDuration) {}

    long long pieceDuration;
};

}  // namespace Korvel::Proc
