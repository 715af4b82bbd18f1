#pragma once

#include <interface/Media/Details/AudioViewBase.h>
#include <interface/Media/Details/FileViewBase.h>
#include <interface/Media/Details/VideoViewBase.h>

namespace Media {

// The object views over the media model types.
template <class T>
class View;

// Follows media files and tells when one opens, closes or fails. A view
// that adds a file as owner hears at once about a file that arrives opened
// or failed.
template <>
class View<Media::File> : public Details::FileViewBase {
public:
    // Calls fileOpened or fileClosed when isOpened changes, then fileFailed
    // when isFailed becomes set.
    void fileChanged(const Media::File* file, const Media::File* old, const Media::File* now) override;

    virtual void fileOpened(const Media::File* file) { fileOpened(); }
    virtual void fileClosed(const Media::File* file) { fileClosed(); }
    virtual void fileFailed(const Media::File* file) { fileFailed(); }
    virtual void fileOpened() {}
    virtual void fileClosed() {}
    virtual void fileFailed() {}
};

template <>
class View<Media::Video> : public Details::VideoViewBase {};

template <>
class View<Media::Audio> : public Details::AudioViewBase {};

}  // namespace Media
