#pragma once

#include <interface/Media/Object.h>
#include <interface/Serialize/Declare.h>

#include <deque>
#include <string>

namespace Types {
class String;
}
namespace Composition {
class Object;
}

namespace Media {

// A media file as the editor knows it: path, size, container format,
// length, open state, tracks and the composition that plays the whole file.
//
// The file owns none of the objects it points to: copies share the path
// text, the tracks and the composition, and the destructor frees only its
// own lists. While the media controller holds a file, they belong to the
// controller; a file read from an archive leaves its tracks and composition
// to the caller of the reading and its path to the reading's storage.
class File : public Media::Object, public Serialize::ISerializable {
    SERIALIZE_DECLARE(File)

public:
    // What every track of a file has; Track::Video and Track::Audio add the
    // stream's format.
    class Track : public virtual Serialize::ISerializable {
        SERIALIZE_DECLARE(Track)

    public:
        class Video;
        class Audio;

        // The file compares by address.
        bool operator==(const Track& other) const;
        bool operator!=(const Track& other) const { return !(*this == other); }

        // The file the track belongs to; not owned.
        const File* file = nullptr;
        // The stream's number in the file, counted from 0.
        int index = 0;
        std::string codecId;
        int bitrate = 0;

    private:
        template <class Archive>
        void InteractionWithArchive(Archive& archive);
    };

    File() = default;
    File(const File&) = default;
    File(File&&) = default;
    // Takes the format and the track lists, leaving the source's empty, and
    // copies the rest; the target keeps its id.
    File& operator=(File&& other);
    ~File() override = default;

    // The path by its text; tracks and composition by address.
    bool operator==(const File& other) const;
    bool operator!=(const File& other) const { return !(*this == other); }

    const Types::String* path = nullptr;
    // Bytes.
    long long size = 0;
    std::string format;
    // Milliseconds; 0 while unknown.
    long long length = 0;
    bool isOpening = false;
    bool isOpened = false;
    bool isFailed = false;
    std::deque<const Track::Video*> videoTracks;
    std::deque<const Track::Audio*> audioTracks;
    const Composition::Object* composition = nullptr;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Media
