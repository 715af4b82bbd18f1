#include "logic/Resource/MediaProvider.h"

#include <logic/Resource/Impl.h>

#include <glog/logging.h>

namespace Resource {

namespace {

template <class M>
M* takeFree(std::set<M*>& free, std::set<M*>& inUse, const M* format) {
    if (free.empty())
        free.insert(new M);  // the default format: 1920x1080 at 30000/1001, or stereo at 44100 Hz
    M* media = *free.begin();
    if (format)
        *media = *format;
    free.erase(free.begin());
    inUse.insert(media);
    return media;
}

template <class M>
M* giveBack(std::set<M*>& free, std::set<M*>& inUse, const M* media) {
    const auto held = inUse.find(const_cast<M*>(media));
    if (held == inUse.end()) {
        LOG(ERROR) << "A resource media object that is not in use was given back";
        return nullptr;
    }
    M* object = *held;
    inUse.erase(held);
    free.insert(object);
    return object;
}

}  // namespace

Controller::Impl::MediaProvider::MediaProvider(const PubSub::Agent& agent) : PubSub::Agent(agent) {}

Controller::Impl::MediaProvider::~MediaProvider() {
    // Objects still in use are given back as their resources would.
    while (!videosInUse.empty())
        releaseVideo(*videosInUse.begin());
    while (!audiosInUse.empty())
        releaseAudio(*audiosInUse.begin());
    for (Media::Video* video : freeVideos)
        delete video;
    for (Media::Audio* audio : freeAudios)
        delete audio;
}

const Media::Video* Controller::Impl::MediaProvider::provideVideo(const Media::Video* format) {
    Media::Video* video = takeFree(freeVideos, videosInUse, format);
    Message::View<Media::Video>::doAdd(video, true);
    return video;
}

const Media::Audio* Controller::Impl::MediaProvider::provideAudio(const Media::Audio* format) {
    Media::Audio* audio = takeFree(freeAudios, audiosInUse, format);
    Message::View<Media::Audio>::doAdd(audio, true);
    return audio;
}

void Controller::Impl::MediaProvider::releaseVideo(const Media::Video* video) {
    if (giveBack(freeVideos, videosInUse, video))
        Message::View<Media::Video>::doRemove(video);
}

void Controller::Impl::MediaProvider::releaseAudio(const Media::Audio* audio) {
    if (giveBack(freeAudios, audiosInUse, audio))
        Message::View<Media::Audio>::doRemove(audio);
}

}  // namespace Resource
