#pragma once

#include <engine/ProcessingError.h>
#include <interface/FilePreset/Preset.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>

#include <string>
#include <vector>

namespace Media {

// What the media controller keeps of a finished parse: the file's values
// and tracks, its layout hints, the failures as processing errors, and
// whether some chosen stream had no decoder.
struct ParserResult {
    long long size = 0;
    std::string format;
    // Milliseconds.
    long long length = 0;
    std::vector<Media::File::Track::Video> videoTracks;
    std::vector<Media::File::Track::Audio> audioTracks;
    FilePreset::Preset preset;
    std::vector<Korvel::Proc::ProcessingError> errors;
    bool videoDecoderMissing = false;
    bool audioDecoderMissing = false;
};

}  // namespace Media
