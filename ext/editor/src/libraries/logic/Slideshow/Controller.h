#pragma once

#include <interface/PubSub/Subscriber.h>
#include <interface/Slideshow/View.h>
#include <interface/Types/String.h>

#include <util/Scheduler.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Media {
class Video;
}

namespace Slideshow {

class PreviewExtractor;

// The one owner of the slideshow objects: turns add requests for files into
// slides and music tracks, each owned by an engine that opens its file and
// reflects the outcome, keeps the derived durations and has slide previews
// extracted. Files are added on a later turn of the event loop, with a
// progress window from six files on. GUI thread only.
class Controller : public View, public PubSub::Subscriber<SlideAddRequest, AudioAddRequest> {
public:
    class SlideEngine;
    class AudioEngine;

    Controller();
    ~Controller() override;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    void addRequested(Object* object) override;
    void changeRequested(Object* current, Object* edited) override;
    void removeRequested(Object* object) override;
    using Details::ObjectViewBase::addRequested;
    using Details::ObjectViewBase::changeRequested;
    using Details::ObjectViewBase::removeRequested;

    void notify(const SlideAddRequest& request) override;
    void notify(const AudioAddRequest& request) override;

    void requestPreview(const Media::Video* video, int angle);
    void abortPreview(const Media::Video* video);

    // The derived fields and the limits of the timings.
    static void processSlideshowDuration(Object& object);
    static void processAudioTotalDuration(Object& object);

    // The adding runs; normally called by their deferred calls.
    void scheduledSlideAdd();
    void scheduledAudioAdd();

    // The first slideshow object held; null while none.
    const Object* firstSlideshow() const;

protected:
    using Details::SlideViewBase::slideChanged;
    using Details::AudioViewBase::audioChanged;
    void slideChanged(const Slide* slide, const Slide* old) override;
    void audioChanged(const Audio* audio, const Audio* old) override;

private:
    using Pending = std::multimap<const Object*, std::pair<Types::String, int>>;
    class AddingGuard;

    // Takes the queued files of each object out of `queue` and adds them.
    template <class Add>
    void runAdding(Pending& queue, const Add& add);
    void addSlides(const Object* object, const std::vector<std::pair<Types::String, int>>& files);
    void addAudios(const Object* object, const std::vector<std::pair<Types::String, int>>& files);
    // Queues left by requests that came while a run was under way.
    void rescheduleLeftovers();
    void deleteEngines();

    std::map<const Slide*, SlideEngine*> slideEngines;
    std::map<const Audio*, AudioEngine*> audioEngines;
    std::unique_ptr<PreviewExtractor> extractor;
    Korvel::Util::Scheduler<Controller> slideAdding;
    Pending pendingSlides;
    Korvel::Util::Scheduler<Controller> audioAdding;
    Pending pendingAudios;
    int addingDepth = 0;
};

}  // namespace Slideshow
