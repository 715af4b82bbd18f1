#pragma once

#include <logic/Resource/Controller.h>

#include <memory>
#include <string>

namespace Resource {

// The state behind the controller's static functions; every operation runs
// under s_implMutex.
class Controller::Impl {
public:
    class StreamProvider;
    class MediaProvider;
    template <class M, class I>
    class BaseProvider;
    class VideoProvider;
    class AudioProvider;

    // The providers act under the controller's agent name.
    explicit Impl(const PubSub::Agent& agent);
    // Destroys the providers in the reverse order of their creation.
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void registerResource(const std::string& key, Object::Type type, const Types::String& path);

    // A media object in use for the key, or a new picture owned by the
    // caller.
    const Media::Video* provide(const std::string& key, const Media::Video* format);
    const Media::Audio* provide(const std::string& key, const Media::Audio* format);
    const Types::Image* provide(const std::string& key, const Types::Image* size);

    // Gives back what provide handed out.
    void release(const Media::Video* video);
    void release(const Media::Audio* audio);
    static void release(const Types::Image* image);

    StreamProvider& streamProvider() const { return *streams; }
    VideoProvider& videoProvider() const { return *videos; }
    AudioProvider& audioProvider() const { return *audios; }

private:
    const std::unique_ptr<StreamProvider> streams;
    const std::unique_ptr<MediaProvider> media;
    const std::unique_ptr<VideoProvider> videos;
    const std::unique_ptr<AudioProvider> audios;
};

}  // namespace Resource
