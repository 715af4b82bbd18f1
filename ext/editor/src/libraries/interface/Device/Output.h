#pragma once

#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

namespace Media {
class Video;
class Audio;
}  // namespace Media

namespace Playback {
class Object;
}

namespace Device {

// A place where a player's picture (M = Media::Video, "VideoOutput") or
// sound (M = Media::Audio, "AudioOutput") goes. Archives keep only the
// element; dumps list the fields.
template <class M>
class Output;

template <>
class Output<Media::Video> : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Output)

public:
    // Every field; the playback compares by address.
    bool operator==(const Output& other) const;
    bool operator!=(const Output& other) const { return !(*this == other); }

    const Playback::Object* playback = nullptr;
    int width = 0;
    int height = 0;
    // A QRgb: the window's background colour.
    unsigned int paddingColor = 0;
    bool fullScreen = false;
    // The window renderer has finished its first set-up.
    bool initialized = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

template <>
class Output<Media::Audio> : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Output)

public:
    // Every field; the playback compares by address, NaN volumes differ.
    bool operator==(const Output& other) const;
    bool operator!=(const Output& other) const { return !(*this == other); }

    const Playback::Object* playback = nullptr;
    // A fraction: the device gets volume * 100.
    double volume = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Device
