#include "logic/Resource/Impl.h"

#include <logic/Resource/BaseProvider.h>
#include <logic/Resource/MediaProvider.h>
#include <logic/Resource/StreamProvider.h>

#include <interface/Types/Image.h>

namespace Resource {

Controller::Impl::Impl(const PubSub::Agent& agent)
    : streams(std::make_unique<StreamProvider>(*this, agent)),
      media(std::make_unique<MediaProvider>(agent)),
      videos(std::make_unique<VideoProvider>(*this, agent)),
      audios(std::make_unique<AudioProvider>(*this, agent)) {}

Controller::Impl::~Impl() = default;

void Controller::Impl::registerResource(const std::string& key, Object::Type type, const Types::String& path) {
    streams->registerResource(key, type, path);
}

const Media::Video* Controller::Impl::provide(const std::string& key, const Media::Video* format) {
    const Media::Video* video = media->provideVideo(format);
    videos->link(video, key);
    return video;
}

const Media::Audio* Controller::Impl::provide(const std::string& key, const Media::Audio* format) {
    const Media::Audio* audio = media->provideAudio(format);
    audios->link(audio, key);
    return audio;
}

const Types::Image* Controller::Impl::provide(const std::string& key, const Types::Image* size) {
    return streams->requestImage(key, size);
}

void Controller::Impl::release(const Media::Video* video) {
    videos->unlink(video);
    media->releaseVideo(video);
}

void Controller::Impl::release(const Media::Audio* audio) {
    audios->unlink(audio);
    media->releaseAudio(audio);
}

void Controller::Impl::release(const Types::Image* image) {
    delete image;
}

}  // namespace Resource
