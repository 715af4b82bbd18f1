#pragma once

#include <logic/Resource/Impl.h>

#include <interface/Media/View.h>

#include <set>

namespace Resource {

// Owns the media objects handed out with video and audio resources. An
// object is made on first need, published while in use, taken back on
// release and kept for reuse; the provider gives back the ones still in use
// and deletes them all when it goes. Called under s_implMutex on the GUI
// thread.
class Controller::Impl::MediaProvider : public Media::View<Media::Audio>, public Media::View<Media::Video> {
public:
    explicit MediaProvider(const PubSub::Agent& agent);
    ~MediaProvider() override;

    // A free object, or a new one, with the properties of `format` when one
    // is given, published and in use until given back.
    const Media::Video* provideVideo(const Media::Video* format);
    const Media::Audio* provideAudio(const Media::Audio* format);

    // Unpublishes an object in use and makes it free again.
    void releaseVideo(const Media::Video* video);
    void releaseAudio(const Media::Audio* audio);

private:
    std::set<Media::Video*> freeVideos;
    std::set<Media::Audio*> freeAudios;
    std::set<Media::Video*> videosInUse;
    std::set<Media::Audio*> audiosInUse;
};

}  // namespace Resource
