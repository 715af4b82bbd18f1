#include <interface/BeatDetection/Messages.h>
#include <interface/Capture/Messages.h>
#include <interface/Device/Messages.h>
#include <interface/Film/Messages.h>
#include <interface/Playback/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Ruler/Messages.h>
#include <interface/Slideshow/Messages.h>
#include <interface/Slideshow/Object.h>
#include <interface/Stabilization/Messages.h>
#include <interface/Stabilization/Object.h>
#include <interface/State/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/VideoAnalysis/Messages.h>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using TimelineObject = Timeline::Object;
using VideoOutput = Device::Output<Media::Video>;

std::string readable(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 ? std::string(name.get()) : std::string(mangled);
}

// An endpoint that knows only the message class M and the routing type's
// name, as a whole-type subscriber in another part of the program does.
template <class M>
class WholeTypeListener : public PubSub::Subscriber<M> {
public:
    explicit WholeTypeListener(const std::string& routingType) : PubSub::Agent("WholeTypeListener") {
        this->subscribeAll(routingType);
    }
    void notify(const M& message) override { delivered.push_back(message.routingObject()); }
    std::vector<const PubSub::Object*> delivered;
};

struct Seen {
    std::string messageType;
    std::string routingType;
    const PubSub::Object* routing = nullptr;
    std::vector<const PubSub::Object*> delivered;
};

struct Row {
    const char* message;
    const char* routingType;
    // Null for the messages that never carry a routing object.
    const PubSub::Object* routing;
    std::function<Seen()> publish;
};

// Publishes the message that `make` builds to a listener subscribed to the
// whole routing type R, and reports what it saw.
template <class R, class Make>
Row row(const char* message, const char* routingType, const R* routing, Make make) {
    using M = decltype(make());
    return {message, routingType, routing, [make] {
                WholeTypeListener<M> listener(typeid(R).name());
                const M sent = make();
                PubSub::publish(sent);
                return Seen{readable(typeid(M).name()), readable(sent.objectType().c_str()), sent.routingObject(),
                            listener.delivered};
            }};
}

TEST(ModelMessageTypeNames, EachMessageCarriesTheNamesThatWholeTypeSubscribersUse) {
    Slideshow::Object slideshow;
    TimelineObject timeline;
    State::NewProject startDialogOutcome;
    Playback::Object playback;
    Ruler::Object ruler;
    VideoOutput output;
    const Types::String path(QStringLiteral("/media/clip.mp4"));
    const Stabilization::Object settings;
    BeatDetection::SubscriptionObject beatJob;
    VideoAnalysis::SubscriptionObject sceneJob;
    const Media::Video* noVideo = nullptr;
    const Capture::Audio* noCapture = nullptr;

    const std::vector<Row> rows = {
        row("Slideshow::SlideAddRequest", "Slideshow::Object", &slideshow,
            [&] { return Slideshow::SlideAddRequest(&slideshow, path, -1); }),
        row("Slideshow::AudioAddRequest", "Slideshow::Object", &slideshow,
            [&] { return Slideshow::AudioAddRequest(&slideshow, path, -1); }),
        row("Slideshow::FileAddingNotification", "Slideshow::Object", &slideshow,
            [&] { return Slideshow::FileAddingNotification(&slideshow, nullptr); }),
        row("Slideshow::DoneNotification", "Slideshow::Object", &slideshow,
            [&] { return Slideshow::DoneNotification(&slideshow); }),
        row("Film::VideoAddRequest", "Timeline::Object", &timeline,
            [&] { return Film::VideoAddRequest(&timeline, path, 2); }),
        row("Film::AudioAddRequest", "Timeline::Object", &timeline,
            [&] { return Film::AudioAddRequest(&timeline, path); }),
        row("State::SaveLoad<Timeline::Object>", "Timeline::Object", &timeline,
            [&] { return State::SaveLoad<TimelineObject>(&timeline, &path, 0); }),
        row("State::UndoRedo<Timeline::Object>", "Timeline::Object", &timeline,
            [&] { return State::UndoRedo<TimelineObject>(&timeline, 1); }),
        row("State::CopyPaste<Timeline::Object>", "Timeline::Object", &timeline,
            [&] { return State::CopyPaste<TimelineObject>(&timeline, 2, 500); }),
        row("State::Transaction<Timeline::Object>", "Timeline::Object", &timeline,
            [&] { return State::Transaction<TimelineObject>(&timeline, 1); }),
        row("State::NewProjectDoneNotification", "State::NewProject", &startDialogOutcome,
            [&] { return State::NewProjectDoneNotification(&startDialogOutcome); }),
        row("Playback::FrameSeekRequest", "Playback::Object", &playback,
            [&] { return Playback::FrameSeekRequest(&playback, -1); }),
        row("Ruler::ExcludeClipsBeats", "Ruler::Object", &ruler,
            [&] { return Ruler::ExcludeClipsBeats(&ruler, {}); }),
        row("Device::DisplayOverlayImageRequest", "Media::Video", noVideo,
            [] { return Device::DisplayOverlayImageRequest(nullptr); }),
        row("Device::EmbeddedPlayerRequest", "Device::Output<Media::Video>", &output,
            [&] { return Device::EmbeddedPlayerRequest(&output, nullptr, Device::EmbeddedPlayerRequest::WholePlayer); }),
        row("Device::ReleaseEmbeddedPlayerRequest", "Device::Output<Media::Video>", &output,
            [&] { return Device::ReleaseEmbeddedPlayerRequest(&output); }),
        row("Device::EmbeddedPlayerNotification", "Device::Output<Media::Video>", &output,
            [&] { return Device::EmbeddedPlayerNotification(&output, nullptr); }),
        row("Device::FreestandingPlayerRequest", "Device::Output<Media::Video>", &output,
            [&] { return Device::FreestandingPlayerRequest(&output, true); }),
        row("Device::FreestandingPlayerNotification", "Device::Output<Media::Video>", &output,
            [&] { return Device::FreestandingPlayerNotification(&output, true); }),
        row("Capture::AudioDeviceListRequest", "Capture::Audio", noCapture,
            [] { return Capture::AudioDeviceListRequest(); }),
        row("Capture::AudioDeviceListNotification", "Capture::Audio", noCapture,
            [] { return Capture::AudioDeviceListNotification({}, {}); }),
        row("Stabilization::FileStabilizeRequest", "Types::String", &path,
            [&] { return Stabilization::FileStabilizeRequest(&path, &settings, 0, -1, 4000); }),
        row("Stabilization::FileStabilizeCancelRequest", "Types::String", &path,
            [&] { return Stabilization::FileStabilizeCancelRequest(&path); }),
        row("Stabilization::FileStabilizeNotification", "Types::String", &path,
            [&] { return Stabilization::FileStabilizeNotification(&path, 0.5, nullptr, 0, 0); }),
        row("BeatDetection::StartDetectionRequest", "BeatDetection::SubscriptionObject", &beatJob,
            [&] { return BeatDetection::StartDetectionRequest(&beatJob, nullptr); }),
        row("BeatDetection::DetectRequest", "BeatDetection::SubscriptionObject", &beatJob,
            [&] { return BeatDetection::DetectRequest(&beatJob, nullptr); }),
        row("BeatDetection::DetectBeatsFromFileRequest", "BeatDetection::SubscriptionObject", &beatJob,
            [&] { return BeatDetection::DetectBeatsFromFileRequest(&beatJob, &path); }),
        row("BeatDetection::CancelRequest", "BeatDetection::SubscriptionObject", &beatJob,
            [&] { return BeatDetection::CancelRequest(&beatJob); }),
        row("BeatDetection::PauseRequest", "BeatDetection::SubscriptionObject", &beatJob,
            [&] { return BeatDetection::PauseRequest(&beatJob); }),
        row("BeatDetection::ResumeRequest", "BeatDetection::SubscriptionObject", &beatJob,
            [&] { return BeatDetection::ResumeRequest(&beatJob); }),
        row("BeatDetection::DetectionNotification", "BeatDetection::SubscriptionObject", &beatJob,
            [&] { return BeatDetection::DetectionNotification(&beatJob, nullptr, Progress::Running, 0.1); }),
        row("VideoAnalysis::FileSceneDetectRequest", "VideoAnalysis::SubscriptionObject", &sceneJob,
            [&] { return VideoAnalysis::FileSceneDetectRequest(&sceneJob, &path); }),
        row("VideoAnalysis::CancelRequest", "VideoAnalysis::SubscriptionObject", &sceneJob,
            [&] { return VideoAnalysis::CancelRequest(&sceneJob); }),
        row("VideoAnalysis::SceneDetectionNotification", "VideoAnalysis::SubscriptionObject", &sceneJob,
            [&] { return VideoAnalysis::SceneDetectionNotification(&sceneJob, {}, 0.1, Progress::Running); }),
    };

    for (const Row& r : rows) {
        SCOPED_TRACE(r.message);
        const Seen seen = r.publish();
        EXPECT_EQ(seen.messageType, r.message) << "handler key of the class";
        EXPECT_EQ(seen.routingType, r.routingType) << "type name in the envelope";
        EXPECT_EQ(seen.routing, r.routing) << "routing part of the routing object";
        EXPECT_EQ(seen.delivered, std::vector<const PubSub::Object*>{r.routing})
            << "a subscriber of the whole routing type gets the message once";
    }
}

}  // namespace
