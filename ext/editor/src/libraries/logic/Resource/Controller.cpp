#include "logic/Resource/Controller.h"

#include <logic/Resource/Audio.h>
#include <logic/Resource/Image.h>
#include <logic/Resource/Impl.h>
#include <logic/Resource/Releaser.h>
#include <logic/Resource/Video.h>

#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <type_traits>
#include <typeinfo>

namespace Resource {

const std::string EMPTY_STREAM = "RESOURCE##EMPTY_STREAM";

Controller::Impl* Controller::s_impl = nullptr;
std::mutex Controller::s_implMutex;

Controller::Controller() : PubSub::Agent("Resource::Controller") {
    std::lock_guard<std::mutex> lock(s_implMutex);
    s_impl = new Impl(*this);
    subscribeAll(typeid(Object).name());
}

Controller::~Controller() {
    std::lock_guard<std::mutex> lock(s_implMutex);
    delete s_impl;
    s_impl = nullptr;
}

void Controller::notify(const RegisterRequest& request) {
    registerResource(request.object->key, request.object->type, *request.path);
}

void Controller::registerResource(const std::string& key, Object::Type type, const Types::String& path) {
    std::lock_guard<std::mutex> lock(s_implMutex);
    if (s_impl)
        s_impl->registerResource(key, type, path);
}

template <class R, class M>
const R* Controller::acquire(const std::string& key, const M* format) {
    std::lock_guard<std::mutex> lock(s_implMutex);
    if (!s_impl)
        return nullptr;
    Impl* impl = s_impl;
    const M* provided = impl->provide(key, format);
    auto* resource = new R(key, provided);
    // A picture is freed in any case; a media object given back after its
    // controller is gone is left alone.
    resource->releaser = std::make_unique<Releaser>([impl, provided] {
        std::lock_guard<std::mutex> releaseLock(s_implMutex);
        if constexpr (std::is_same_v<M, Types::Image>)
            Impl::release(provided);
        else if (s_impl == impl)
            impl->release(provided);
    });
    return resource;
}

const Video* Controller::acquireVideo(const std::string& key, const Media::Video* format) {
    return acquire<Video>(key, format);
}

const Audio* Controller::acquireAudio(const std::string& key, const Media::Audio* format) {
    return acquire<Audio>(key, format);
}

const Image* Controller::acquireImage(const std::string& key, const Types::Image* size) {
    return acquire<Image>(key, size);
}

}  // namespace Resource
