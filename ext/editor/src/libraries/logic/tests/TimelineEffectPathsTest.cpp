// The effects of a timeline's clips reach the engine as one list, whoever
// asks for the clips' streams: the player's output, an export output of the
// same composition, or a snapshot of the clip's range.
#include "CompositionChainSupport.h"
#include "TimelineTestSupport.h"

#include <logic/Timeline/SourceProvider.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/SnapshotConsumer.h>
#include <interface/Effect/Object.h>
#include <interface/Animation/Item.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Transformation/Object.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Media/View.h>
#include <interface/Timeline/Messages.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/effects/SettingsResizer.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace TimelineTests;
using Korvel::Proc::IStreamAudio;
using Korvel::Proc::IStreamVideo;
using Ids = std::vector<std::string>;
using VideoRequests = CompositionTest::BuildRequests<Media::Video, IStreamVideo, Korvel::Proc::SettingsResizer>;
using AudioRequests = CompositionTest::BuildRequests<Media::Audio, IStreamAudio, Korvel::Conf::SampleInfo>;

constexpr int VIDEO = 0;
constexpr int AUDIO = 1;

struct Given {
    std::string id;
    std::string uniqueId;
    int kind;
};

// One list for the video clip and one for its linked audio, and what each
// keeps.
struct PathRow {
    const char* name;
    std::vector<Given> video;
    std::vector<Given> audio;
    Ids videoKept;
    Ids audioKept;
};

// The catalogue's order of the effects the rows use.
const std::map<std::string, int> ORDER = {{"turn", 0}, {"crop", 1},  {"crop again", 1}, {"echo", 3},
                                          {"blur", 5}, {"robot", 7}, {"key", 9}};

Ids idsOf(const Timeline::Clip* clip) {
    Ids ids;
    for (const Effect::Object* effect : clip->effects)
        ids.push_back(effect->id);
    return ids;
}

// Sets output formats and adds outputs to compositions, as the project
// settings and the exporter do.
class Outputs : public Media::View<Media::Video>, public Message::View<Composition::Object> {
public:
    Outputs() : PubSub::Agent("Outputs") {}
    void shrink(const Media::Video* video) {
        Media::View<Media::Video>::observe(video);
        auto chain = Media::View<Media::Video>::change(video);
        chain->width = 64;
        chain->height = 36;
        chain->frameRateN = 25;
        chain->frameRateD = 1;
    }
    void add(const Composition::Object* composition, const Media::Video* video, const Media::Audio* audio) {
        Message::View<Composition::Object>::observe(composition);
        auto chain = Message::View<Composition::Object>::change(composition);
        chain->videos.insert(video);
        chain->audios.insert(audio);
    }
};

class Snapshots : public Composition::SnapshotConsumer {
public:
    Snapshots() : PubSub::Agent("Snapshots") {}
    std::unique_ptr<const Types::Image> of(const Composition::Range* range) {
        return requestSnapshot(range, 100, true, {}, {}, Composition::RangeSnapshotRequest::TransformationLevel(3));
    }
};

class EffectPathsFixture : public testing::Test {
public:
    void SetUp() override {
        for (const auto& [id, rank] : ORDER) {
            chain.catalogue.entries[id] = {[]() -> Korvel::Proc::Settings* { return nullptr; }, "DEFAULT"};
            chain.catalogue.order[id] = rank;
        }
        exportVideo.width = 32;
        exportVideo.height = 18;
        exportVideo.forExport = true;

        auto* made = new Timeline::Object;
        requester.add(made);
        timeline = made;
        Timeline::FileAddRequest request(timeline);
        request.path = &path;
        request.position = -1;
        PubSub::publish(request);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->clips.size() == 2 && timeline->composition; }));
        for (const auto& entry : timeline->clips)
            (entry.first->type == Timeline::Clip::Video ? videoClip : audioClip) = entry.first;
        ASSERT_NE(videoClip, nullptr);
        ASSERT_NE(audioClip, nullptr);
        outputs.shrink(timeline->composition->video);
        outputs.add(timeline->composition, &exportVideo, &exportAudio);
    }
    void TearDown() override {
        if (timeline)
            requester.remove(timeline);
    }

    static std::deque<const Effect::Object*> make(const std::vector<Given>& given) {
        std::deque<const Effect::Object*> effects;
        for (const Given& g : given)
            effects.push_back(new KindEffect(g.id, g.uniqueId, g.kind));
        return effects;
    }
    // The effect lists of the builds of `source` for `format`, or for any
    // other format when `format` is null.
    template <class Requests, class T>
    static std::vector<Ids> builds(const Requests& requests, const T* source, const T* format,
                                   const std::vector<const T*>& others = {}) {
        std::vector<Ids> lists;
        for (const auto& heard : requests.heard) {
            if (heard.source.source != source)
                continue;
            const bool other = std::find(others.begin(), others.end(), heard.format) == others.end();
            if (format ? heard.format == format : other)
                lists.push_back(heard.effects);
        }
        return lists;
    }

    CompositionTest::Chain chain{Composition::Controller::Providers::Own};
    Types::String path{QString::fromStdString(Korvel::Test::Fixture("h264_aac.mp4"))};
    Media::Video exportVideo;
    Media::Audio exportAudio;
    Timeline::Controller controller;
    Requester requester;
    Outputs outputs;
    VideoRequests videoRequests;
    AudioRequests audioRequests;
    ProviderTests::Consumer<Media::Video, IStreamVideo> videos;
    ProviderTests::Consumer<Media::Audio, IStreamAudio> audios;
    Snapshots snapshots;
    const Timeline::Object* timeline = nullptr;
    const Timeline::Clip* videoClip = nullptr;
    const Timeline::Clip* audioClip = nullptr;
};

class EffectPathsTest : public EffectPathsFixture, public testing::WithParamInterface<PathRow> {};

TEST_P(EffectPathsTest, PlaybackExportAndSnapshotsApplyTheClipsEffectsInOneOrder) {
    const PathRow& row = GetParam();
    requester.changeClip(videoClip, [&](Timeline::Clip& c) { c.effects = make(row.video); });
    requester.changeClip(audioClip, [&](Timeline::Clip& c) { c.effects = make(row.audio); });
    EXPECT_EQ(idsOf(videoClip), row.videoKept);
    EXPECT_EQ(idsOf(audioClip), row.audioKept);
    // The clips' sources take the change before the outputs are asked for.
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        const auto* video = controller.sources().videoSourceOf(videoClip);
        const auto* audio = controller.sources().audioSourceOf(audioClip);
        return video && audio && video->effects == videoClip->effects && audio->effects == audioClip->effects;
    }));
    ProviderTests::pumpFor(50);

    const Composition::Object* composition = timeline->composition;
    ASSERT_NE(CompositionTest::availableStream(videos, composition->video), nullptr);
    ASSERT_NE(CompositionTest::availableStream(videos, static_cast<const Media::Video*>(&exportVideo)), nullptr);
    ASSERT_NE(CompositionTest::availableStream(audios, composition->audio), nullptr);
    ASSERT_NE(CompositionTest::availableStream(audios, static_cast<const Media::Audio*>(&exportAudio)), nullptr);
    ASSERT_NE(snapshots.of(videoClip->previewRange), nullptr);

    const Media::Video* picture = videoClip->file->videoTracks.front();
    const Media::Audio* sound = audioClip->file->audioTracks.front();
    const std::vector<Ids> videoKept{row.videoKept};
    const std::vector<Ids> audioKept{row.audioKept};
    EXPECT_EQ(builds(videoRequests, picture, composition->video), videoKept) << "playback";
    EXPECT_EQ(builds(videoRequests, picture, static_cast<const Media::Video*>(&exportVideo)), videoKept) << "export";
    EXPECT_EQ(builds(videoRequests, picture, static_cast<const Media::Video*>(nullptr),
                     {composition->video, &exportVideo}),
              videoKept)
        << "snapshot";
    EXPECT_EQ(builds(audioRequests, sound, composition->audio), audioKept) << "playback";
    EXPECT_EQ(builds(audioRequests, sound, static_cast<const Media::Audio*>(&exportAudio)), audioKept) << "export";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, EffectPathsTest,
    testing::Values(
        PathRow{"EachClipKeepsItsOwnKind",
                {{"blur", "blur", VIDEO}, {"echo", "echo", AUDIO}, {"crop", "crop", VIDEO}},
                {{"echo", "echo", AUDIO}, {"crop", "crop", VIDEO}},
                {"crop", "blur"},
                {"echo"}},
        PathRow{"ADuplicateAppliesOnce",
                {{"crop", "crop", VIDEO}, {"blur", "blur", VIDEO}, {"crop again", "crop", VIDEO}},
                {{"echo", "audio", AUDIO}, {"robot", "audio", AUDIO}},
                {"crop again", "blur"},
                {"robot"}},
        PathRow{"EveryPathTakesTheCataloguesOrder",
                {{"key", "key", VIDEO}, {"blur", "blur", VIDEO}, {"turn", "turn", VIDEO}, {"crop", "crop", VIDEO}},
                {{"robot", "robot", AUDIO}, {"echo", "echo", AUDIO}},
                {"turn", "crop", "blur", "key"},
                {"echo", "robot"}}),
    [](const testing::TestParamInfo<PathRow>& info) { return std::string(info.param.name); });

// A snapshot taken right after a change of a clip's content, before the
// composition's rebuild, plays the clip's new effects and envelopes.
using ReplacedContentTest = EffectPathsFixture;

TEST_F(ReplacedContentTest, ASnapshotRightAfterAnEditNeverSeesWhatTheEditDeleted) {
    requester.changeClip(videoClip, [&](Timeline::Clip& c) { c.effects = make({{"blur", "blur", VIDEO}}); });
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->composition && !timeline->composition->ranges.empty(); }));
    ProviderTests::pumpFor(50);
    ASSERT_NE(CompositionTest::availableStream(videos, timeline->composition->video), nullptr);
    ASSERT_NE(snapshots.of(videoClip->previewRange), nullptr);

    const struct {
        const char* name;
        std::function<void(Timeline::Clip&)> edit;
        Ids effects;
    } edits[] = {
        {"effect replaced", [&](Timeline::Clip& c) { c.effects = make({{"crop", "crop", VIDEO}}); }, {"crop"}},
        {"effect removed", [&](Timeline::Clip& c) { c.effects.clear(); }, {}},
        {"effect added", [&](Timeline::Clip& c) { c.effects = make({{"key", "key", VIDEO}}); }, {"key"}},
        {"move envelope set", [&](Timeline::Clip& c) { c.moveEnvelope = new Envelope::Transformation; }, {"key"}},
        {"move envelope replaced", [&](Timeline::Clip& c) { c.moveEnvelope = new Envelope::Transformation; },
         {"key"}},
        {"crop envelope set", [&](Timeline::Clip& c) { c.cropEnvelope = new Envelope::Transformation; }, {"key"}},
        {"move envelope removed", [&](Timeline::Clip& c) { c.moveEnvelope = nullptr; }, {"key"}},
    };
    const Media::Video* picture = videoClip->file->videoTracks.front();
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        const std::deque<const Effect::Object*> before = videoClip->effects;
        requester.changeClip(videoClip, edit.edit);
        videoRequests.heard.clear();
        // No event loop pass between the edit and the snapshot.
        ASSERT_NE(snapshots.of(videoClip->previewRange), nullptr);
        bool built = false;
        for (const auto& heard : videoRequests.heard) {
            if (heard.source.source != picture)
                continue;
            built = true;
            for (const Effect::Object* effect : heard.source.effects)
                EXPECT_FALSE(KindEffect::gone().count(effect)) << "a stream was built with a deleted effect";
            EXPECT_EQ(heard.source.effects, videoClip->effects);
            EXPECT_EQ(heard.source.moveEnvelope, videoClip->moveEnvelope);
            EXPECT_EQ(heard.source.cropEnvelope, videoClip->cropEnvelope);
            EXPECT_EQ(heard.effects, edit.effects);
        }
        EXPECT_TRUE(built);
        // What the edit replaced goes with the composition's rebuild.
        EXPECT_TRUE(TestSupport::pumpUntil([&] {
            for (const Effect::Object* effect : before)
                if (std::find(videoClip->effects.begin(), videoClip->effects.end(), effect) ==
                        videoClip->effects.end() &&
                    !KindEffect::gone().count(effect))
                    return false;
            return true;
        }));
    }
}

}  // namespace
