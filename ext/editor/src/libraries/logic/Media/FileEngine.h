#pragma once

#include <logic/Media/Controller.h>

#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Types/String.h>

#include <engine/source/FileIdentity.h>

#include <map>
#include <optional>

namespace Composition {
class Object;
class Range;
}  // namespace Composition

namespace Media {

// What the file provider keeps of one held file: its own copy of the path,
// the tracks and the composition it owns for the file, and the version of
// the file on disk that its parse reads.
class Controller::FileEngine {
public:
    const Media::File* file = nullptr;
    Types::String path;
    Composition::Object* composition = nullptr;
    Composition::Range* range = nullptr;
    std::map<int, Media::File::Track::Video*> videoTracks;
    std::map<int, Media::File::Track::Audio*> audioTracks;
    // Taken when the parse starts or the cached result is chosen.
    FileStamp stamp;
    // Whether the file still holds the version taken then.
    mutable std::optional<Korvel::FF::FileCheck> check;
};

}  // namespace Media
