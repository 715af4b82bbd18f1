#pragma once

#include <interface/PubSub/Subscriber.h>
#include <interface/Resource/Messages.h>

#include <mutex>

#include <string>

namespace Media {
class Audio;
class Video;
}  // namespace Media

namespace Types {
class Image;
class String;
}  // namespace Types

namespace Resource {

class Audio;
class Image;
class Video;

// The reserved key of the empty stream: black video or silence, without
// registration.
extern const std::string EMPTY_STREAM;

// Hands out named video, audio and image resources. One per process; its
// static functions work on the one live controller and do nothing, or
// return null, while there is none. Each static function, and each release,
// holds s_implMutex for its whole run. Video and audio acquires and their
// releases publish model notifications and so run on the GUI thread; image
// acquires, their releases and registrations may run on any thread.
//
// Every resource object must be destroyed before the controller.
class Controller : public PubSub::Subscriber<RegisterRequest> {
public:
    class Impl;

    Controller();
    ~Controller() override;

    // Registers the request's path under the routing object's key and type.
    void notify(const RegisterRequest& request) override;

    // Inserts or replaces the path of (key, type). A path that is not
    // absolute or that has ".." segments is refused and logged.
    static void registerResource(const std::string& key, Object::Type type, const Types::String& path);

    // A new resource that the caller owns and destroys to give it back; the
    // media object takes the properties of `format` when one is given. Any
    // key is accepted: what it yields is decided when a stream is asked for.
    static const Video* acquireVideo(const std::string& key, const Media::Video* format);
    static const Audio* acquireAudio(const std::string& key, const Media::Audio* format);
    // The picture registered under (key, Image), scaled to fit `size`
    // keeping its aspect ratio when a size is given; a null picture when the
    // key has no image or its file cannot be read.
    static const Image* acquireImage(const std::string& key, const Types::Image* size);

private:
    template <class R, class M>
    static const R* acquire(const std::string& key, const M* format);

    static Impl* s_impl;  // guarded by s_implMutex
    static std::mutex s_implMutex;  // guards s_impl and everything it owns
};

}  // namespace Resource
