#pragma once

#include "logic/Slideshow/PreviewExtractor.h"

#include <interface/Connection/View.h>
#include <interface/Stream/Object.h>
#include <interface/Stream/View.h>
#include <interface/Task/View.h>
#include <interface/Types/Image.h>

#include <util/Scheduler.h>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <vector>

namespace Korvel::Proc {
class IDataVideo;
class IStreamVideo;
}  // namespace Korvel::Proc

namespace Slideshow {

class FrameExtractor;

// Borrows a stream per requested video, runs one frame extraction task per
// request, keeps the reduced first frame of each video, publishes each
// finished preview as a link and gives the streams back 500 ms after use.
class PreviewExtractor::Impl : public Stream::View<Media::Video, Korvel::Proc::IStreamVideo>,
                               public Connection::View<Media::Video, Types::Image>,
                               public Task::View {
public:
    using StreamObject = Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>;

    Impl();
    ~Impl() override;

    void requestPreview(const Media::Video* video, int angle);
    void abortPreview(const Media::Video* video);

    void streamChanged(const StreamObject* stream, const StreamObject* old) override;
    void taskCancelled(const Task::Object* task) override;
    void taskFinished(const Task::Object* task) override;
    using Stream::View<Media::Video, Korvel::Proc::IStreamVideo>::streamChanged;
    using Task::View::taskCancelled;
    using Task::View::taskFinished;

private:
    // The stream objects that the view follows, of one video or of all.
    std::vector<const StreamObject*> streamsOf(const Media::Video* video) const;
    void startFromStream(const StreamObject* stream);
    void startExtraction(const Media::Video* video, boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stream,
                         boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame);
    void giveBackStreamOf(const FrameExtractor& extractor);
    // A video whose extraction is pending or running, its frame not kept yet.
    bool extracting(const Media::Video* video) const;

    void requestStreams();
    void releaseStreams();
    void reapFinished();
    void updatePreviews();

    std::map<const Media::Video*, int> requestedAngles;
    std::map<const Media::Video*, boost::intrusive_ptr<Korvel::Proc::IDataVideo>> cachedFrames;
    std::map<const Media::Video*, Types::Image> readyPreviews;
    std::map<const Media::Video*, const Task::Object*> videoTasks;
    std::map<const Task::Object*, FrameExtractor*> taskExtractors;
    std::vector<const StreamObject*> streamsToRelease;
    Korvel::Util::Scheduler<Impl> releaseScheduler;
    Korvel::Util::Scheduler<Impl> requestScheduler;
    Korvel::Util::Scheduler<Impl> reapScheduler;
    Korvel::Util::Scheduler<Impl> updateScheduler;
};

}  // namespace Slideshow
