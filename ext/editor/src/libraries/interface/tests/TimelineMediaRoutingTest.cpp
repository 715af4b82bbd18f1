#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <interface/Composition/Messages.h>
#include <interface/CompositionProvider/Messages.h>
#include <interface/Editor/Messages.h>
#include <interface/Media/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Timeline/Messages.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Korvel::Proc {
class SettingsResizer;
}
namespace Korvel::Conf {
class SampleInfo;
}

namespace {

// Subscribed to every object of one routing type, as an owning controller is.
template <class M>
class WholeType : public PubSub::Subscriber<M> {
public:
    explicit WholeType(const std::string& routingType) : PubSub::Agent("WholeType") {
        this->subscribeAll(routingType);
    }
    void notify(const M&) override { ++received; }
    int received = 0;
};

struct Outcome {
    std::string objectType;
    int received;
};

struct Row {
    std::string name;
    std::string routingType;
    std::function<Outcome()> send;
};

// A row for the message that `make` builds, expected to route by type R.
template <class R, class Make>
Row row(std::string name, Make make) {
    return {std::move(name), typeid(R).name(), [make] {
                const auto message = make();
                WholeType<std::decay_t<decltype(message)>> subscriber(typeid(R).name());
                PubSub::publish(message);
                return Outcome{message.objectType(), subscriber.received};
            }};
}

template <class T>
void addObjectViewRows(std::vector<Row>& rows, const std::string& type, T* object) {
    namespace V = Message::Types;
    rows.push_back(row<T>("Add<" + type + ">", [object] { return V::Add<T>(object); }));
    rows.push_back(row<T>("Change<" + type + ">", [object] { return V::Change<T>(object, object); }));
    rows.push_back(row<T>("Remove<" + type + ">", [object] { return V::Remove<T>(object); }));
    rows.push_back(row<T>("Enumerate<" + type + ">", [] { return V::Enumerate<T>(); }));
    rows.push_back(row<T>("Added<" + type + ">", [object] { return V::Added<T>(object); }));
    rows.push_back(row<T>("Changed<" + type + ">", [object] { return V::Changed<T>(object, object); }));
    rows.push_back(row<T>("Removed<" + type + ">", [object] { return V::Removed<T>(object); }));
    rows.push_back(row<T>("Enumerated<" + type + ">", [object] { return V::Enumerated<T>(object); }));
}

// One routing object of each type, and a row per message type routed by it.
struct Catalogue {
    Timeline::Object timeline;
    Timeline::Clip clip;
    Editor::Object session;
    Media::File file;
    Media::Video video;
    Media::Audio audio;
    Media::Source<Media::Video> videoSource;
    Media::Source<Media::Audio> audioSource;
    Composition::Object composition;
    Composition::Range range;
    Composition::Marker marker;
    Types::Image image;
    CompositionProvider provider;

    std::vector<Row> rows() {
        using namespace Timeline;
        using Korvel::Proc::IStreamAudio;
        using Korvel::Proc::IStreamVideo;
        using VideoSettings = Korvel::Proc::SettingsResizer;
        using AudioSettings = Korvel::Conf::SampleInfo;
        Timeline::Object* t = &timeline;
        std::vector<Row> all{
            row<Object>("FileAddRequest", [t] { return FileAddRequest(t); }),
            row<Object>("ClipAddRequest", [t] { return ClipAddRequest(t); }),
            row<Object>("OverlayAddRequest", [t] { return OverlayAddRequest(t); }),
            row<Object>("TransitionAddRequest", [t] { return TransitionAddRequest(t); }),
            row<Object>("SplitRequest", [t] { return SplitRequest(t, {}); }),
            row<Object>("FreezeFrameRequest", [t] { return FreezeFrameRequest(t); }),
            row<Object>("ChangeStabilizationRequest", [t] { return ChangeStabilizationRequest(t); }),
            row<Clip>("ClipStabilizeRequest", [this] { return ClipStabilizeRequest(&clip); }),
            row<Object>("FileAddingNotification", [t] { return FileAddingNotification(t); }),
            row<Object>("FileAddingNotification without a timeline",
                        [] { return FileAddingNotification(nullptr); }),
            row<Media::File>("UserFileAnalyzedNotification", [this] { return UserFileAnalyzedNotification(&file); }),
            row<Object>("PanZoomPresetSelectedNotification", [t] { return PanZoomPresetSelectedNotification(t); }),

            row<Media::Video>("CompositionSnapshotRequest of the timeline",
                              [this] {
                                  return Composition::CompositionSnapshotRequest(
                                      &image, &timeline, 0, Composition::CompositionSnapshotRequest::Level(0), {});
                              }),
            row<Composition::Range>("RangeSnapshotRequest",
                                    [this] {
                                        return Composition::RangeSnapshotRequest(
                                            &image, &range, 0, false, {}, {},
                                            Composition::RangeSnapshotRequest::TransformationLevel(0));
                                    }),
            row<Types::Image>("SnapshotNotification",
                              [this] { return Composition::SnapshotNotification(&image, nullptr); }),
            row<CompositionProvider>("CompositionProviderRegisterRequest",
                                     [this] { return CompositionProviderRegisterRequest(&provider, false); }),

            row<Media::File>("FileOpenFailedNotification",
                             [this] { return Media::FileOpenFailedNotification(&file, {}); }),
            row<Media::Source<Media::Video>>("StreamBuildRequest, video",
                                             [this] {
                                                 return Media::Details::StreamBuildRequest<Media::Video, IStreamVideo,
                                                                                           VideoSettings>(
                                                     &videoSource, {}, nullptr, 0, &video);
                                             }),
            row<Media::Source<Media::Audio>>("StreamBuildRequest, audio",
                                             [this] {
                                                 return Media::Details::StreamBuildRequest<Media::Audio, IStreamAudio,
                                                                                           AudioSettings>(
                                                     &audioSource, {}, nullptr, 0, &audio);
                                             }),
            row<Media::Source<Media::Video>>(
                "StreamBuildNotification, video",
                [this] { return Media::Details::StreamBuildNotification<Media::Video, IStreamVideo>(&videoSource, {}); }),
            row<Media::Source<Media::Audio>>(
                "StreamBuildNotification, audio",
                [this] { return Media::Details::StreamBuildNotification<Media::Audio, IStreamAudio>(&audioSource, {}); }),
            row<Media::Source<Media::Video>>("PreviewGenerateRequest, video",
                                             [this] {
                                                 return Media::Details::PreviewGenerateRequest<
                                                     Media::Video, IStreamVideo, VideoSettings>(&videoSource, {},
                                                                                                nullptr);
                                             }),
            row<Media::Source<Media::Audio>>("PreviewGenerateRequest, audio",
                                             [this] {
                                                 return Media::Details::PreviewGenerateRequest<
                                                     Media::Audio, IStreamAudio, AudioSettings>(&audioSource, {},
                                                                                                nullptr);
                                             }),
            row<Media::Source<Media::Video>>(
                "PreviewGenerateNotification, video",
                [this] { return Media::Details::PreviewGenerateNotification<Media::Video>(&videoSource, nullptr); }),
            row<Media::Source<Media::Audio>>(
                "PreviewGenerateNotification, audio",
                [this] { return Media::Details::PreviewGenerateNotification<Media::Audio>(&audioSource, nullptr); }),
        };
        addObjectViewRows(all, "Timeline::Object", &timeline);
        addObjectViewRows(all, "Timeline::Clip", &clip);
        addObjectViewRows(all, "Editor::Object", &session);
        addObjectViewRows(all, "Composition::Object", &composition);
        addObjectViewRows(all, "Composition::Range", &range);
        addObjectViewRows(all, "Composition::Marker", &marker);
        addObjectViewRows(all, "Media::File", &file);
        addObjectViewRows(all, "Media::Video", &video);
        addObjectViewRows(all, "Media::Audio", &audio);
        return all;
    }
};

TEST(TimelineMediaRoutingTest, EachMessageReachesTheSubscribersOfItsWholeRoutingType) {
    Catalogue catalogue;
    for (const Row& row : catalogue.rows()) {
        const Outcome outcome = row.send();
        EXPECT_EQ(outcome.objectType, row.routingType) << row.name;
        EXPECT_EQ(outcome.received, 1) << row.name;
    }
}

}  // namespace
