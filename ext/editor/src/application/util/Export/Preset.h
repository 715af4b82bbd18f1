#pragma once

#include <engine/core/Property.h>
#include <engine/effects/SettingsResizer.h>

#include <optional>
#include <string>
#include <vector>

namespace Export {

// The video stream of a preset: the encoder's description (an
// IFormatCodecVideo tree without the frame), how frames are fitted, and the
// frame rate, {0, 0} for the project's own.
struct PresetVideoStream {
    Korvel::Core::Property codec;
    Korvel::Proc::SettingsResizer resize;
    Korvel::Core::Ratio frameRate{0, 0};
};

// The audio stream of a preset: the encoder's description (an
// IFormatCodecAudio tree), and the sample rate, channel layout and sample
// format it fixes; -1, CL_UNKNOWN and SF_NONE follow the project.
struct PresetAudioStream {
    Korvel::Core::Property codec;
    int sampleRate = -1;
    int layout = 0;
    int sampleFormat = -1;
};

// One export preset, read from the preset file.
struct Preset {
    std::string id;
    std::vector<std::string> tags;
    // The output file's extension, without the dot.
    std::string extension;
    // An IFormatFile tree naming the container.
    Korvel::Core::Property format;
    std::optional<PresetVideoStream> video;
    std::optional<PresetAudioStream> audio;
};

}  // namespace Export
