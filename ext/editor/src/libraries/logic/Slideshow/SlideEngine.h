#pragma once

#include "logic/Slideshow/Controller.h"
#include "logic/Slideshow/FileRecordEngine.h"

#include <interface/Connection/View.h>
#include <interface/Slideshow/Details/SlideViewBase.h>
#include <interface/Slideshow/Slide.h>
#include <interface/Types/Image.h>

namespace Slideshow {

// Owns one slide: opens its file through the media controller, marks the
// slide broken when that fails or the file has no picture, and gives it the
// preview that the extractor links to the file's video.
class Controller::SlideEngine : public FileRecordEngine<Slide, Details::SlideViewBase>,
                                public Connection::View<Media::Video, Types::Image> {
public:
    // A new slide of the file at `path`, announced at once.
    SlideEngine(Controller& controller, const QString& path);
    // Takes over a slide that a change request brought in.
    SlideEngine(Controller& controller, Slide* slide);
    // Removes the slide and its file, then deletes the slide.
    ~SlideEngine() override;

    const Slide* slide() const { return record_; }

    void fileOpened(const Media::File* file) override;
    void connectionAdded(const Media::Video* video, const Types::Image* image) override;
    void changeRequested(Slide* current, Slide* edited) override;
    void slideRemoved(const Slide* slide) override;
    using Connection::View<Media::Video, Types::Image>::connectionAdded;
    using Details::SlideViewBase::slideRemoved;
    using Media::View<Media::File>::fileOpened;

private:
    const Media::Video* video() const;
    // Points an edited slide's preview at the copy held here.
    void holdPreview(Slide* edited);

    Controller& controller_;
    Types::Image preview_;
};

}  // namespace Slideshow
