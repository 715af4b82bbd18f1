// What a clip's engine keeps of a clip: effects that fit the clip, one per
// unique id, in the catalogue's order; a name; the overlay video track's
// picture in picture; its own copies of the stabilization paths and of its
// preview, also of one made for its range, from the moment the clip is
// announced until it leaves.
#include "FileOwner.h"
#include "TimelineTestSupport.h"

#include <EventLoop.h>

#include <logic/Composition/RangePreview.h>
#include <logic/Connection/Synchronizer.h>

#include <interface/Composition/Range.h>
#include <interface/Effect/Helper.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/Object.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Media/File.h>
#include <interface/Stabilization/Object.h>
#include <interface/StaticPreview/ImageObject.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <QtGui/QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using namespace TimelineTests;
using Tags = std::vector<std::string>;

// A test effect of either kind, named by its tag, that notes whether it lives.
class Tagged : public Effect::Object {
public:
    Tagged(const std::string& name, const std::string& id, const std::string& uniqueId, int kind,
           std::set<std::string>& alive)
        : Effect::Object(id, uniqueId), kind_(kind), alive_(alive) {
        tag = name;
        alive_.insert(name);
    }
    ~Tagged() override { alive_.erase(tag); }
    int type() const override { return kind_; }

private:
    int kind_;
    std::set<std::string>& alive_;
};

constexpr int VIDEO = 0;
constexpr int AUDIO = 1;

// One entry of an effect list; an empty tag stands for a null entry.
struct Given {
    std::string tag;
    std::string id;
    std::string uniqueId;
    int kind = VIDEO;
};

Given video(const char* tag, const std::string& id) { return {tag, id, id, VIDEO}; }
Given video(const char* tag, const std::string& id, const std::string& uniqueId) { return {tag, id, uniqueId, VIDEO}; }
Given audio(const char* tag, const std::string& id, const std::string& uniqueId) { return {tag, id, uniqueId, AUDIO}; }
Given null() { return {}; }

std::deque<const Effect::Object*> make(const std::vector<Given>& given, std::set<std::string>& alive) {
    std::deque<const Effect::Object*> effects;
    for (const Given& g : given)
        effects.push_back(g.tag.empty() ? nullptr : new Tagged(g.tag, g.id, g.uniqueId, g.kind, alive));
    return effects;
}

Tags tagsOf(const Timeline::Clip* clip) {
    Tags tags;
    for (const Effect::Object* effect : clip->effects)
        tags.push_back(effect ? effect->tag : std::string("(null)"));
    return tags;
}

// Which effects lived when a clip's change went out.
class ChangeWitness : public PubSub::Subscriber<Message::Types::Changed<Timeline::Clip>> {
public:
    explicit ChangeWitness(const std::set<std::string>& alive) : PubSub::Agent("ChangeWitness"), alive_(alive) {
        subscribeAll(typeid(Timeline::Clip).name());
    }
    void notify(const Message::Types::Changed<Timeline::Clip>&) override { seen.push_back(alive_); }

    std::vector<std::set<std::string>> seen;

private:
    const std::set<std::string>& alive_;
};

class ClipEngineTest : public testing::Test {
public:
    // A new timeline with the clips, handed to the controller.
    const Timeline::Object* add(const std::vector<ClipShape>& shapes,
                                const std::function<void(Clips&)>& prepare = nullptr) {
        auto* timeline = new Timeline::Object;
        clips = place(*timeline, shapes);
        if (prepare)
            prepare(clips);
        requester.add(timeline);
        return timeline;
    }
    Timeline::Clip* edit(char id) { return const_cast<Timeline::Clip*>(clips.at(id)); }

    // The test effects that live; kept until every clip has gone.
    std::set<std::string> alive;
    // The effects catalogue.
    Effect::Helper catalogue;
    Connection::Synchronizer synchronizer;
    TestSupport::FileOwner files;
    Timeline::Controller controller;
    Requester requester;
    Clips clips;
};

// An effect list given to a clip of a track, and the tags the clip keeps.
struct ListRow {
    const char* name;
    TrackType track;
    std::vector<Given> given;
    Tags kept;
};

class EffectListTest : public ClipEngineTest, public testing::WithParamInterface<ListRow> {
public:
    ClipShape shape() const { return onTrack(GetParam().track, 'X', 0, 1000); }
    // The tags given that the clip does not keep.
    Tags dropped() const {
        Tags tags;
        for (const Given& g : GetParam().given)
            if (!g.tag.empty() && std::find(GetParam().kept.begin(), GetParam().kept.end(), g.tag) == GetParam().kept.end())
                tags.push_back(g.tag);
        return tags;
    }
};

TEST_P(EffectListTest, AJoiningClipKeepsTheEffectsThatFitIt) {
    const ListRow& row = GetParam();
    const Timeline::Object* timeline =
        add({mainClip('A', 0, 1000), shape()}, [&](Clips&) { edit('X')->effects = make(row.given, alive); });

    EXPECT_EQ(tagsOf(clips.at('X')), row.kept);
    for (const std::string& tag : dropped())
        EXPECT_EQ(alive.count(tag), 0u) << tag << " is not deleted";
    requester.remove(timeline);
    EXPECT_TRUE(alive.empty()) << "the kept effects go with their clip";
}

TEST_P(EffectListTest, AChangedListKeepsTheEffectsThatFitItAndDropsTheRestOnceTheChangeIsOut) {
    const ListRow& row = GetParam();
    const Timeline::Object* timeline = add({mainClip('A', 0, 1000), shape()});
    ChangeWitness witness(alive);

    requester.changeClip(clips.at('X'), [&](Timeline::Clip& c) { c.effects = make(row.given, alive); });

    EXPECT_EQ(tagsOf(clips.at('X')), row.kept);
    ASSERT_EQ(witness.seen.size(), 1u);
    for (const std::string& tag : dropped()) {
        EXPECT_EQ(witness.seen.front().count(tag), 1u) << tag << " is deleted before the change is out";
        EXPECT_EQ(alive.count(tag), 0u) << tag << " is not deleted";
    }
    requester.remove(timeline);
    EXPECT_TRUE(alive.empty());
}

using namespace Effect::Id;
using Effect::Group::GroupAudio;

INSTANTIATE_TEST_SUITE_P(
    Lists, EffectListTest,
    testing::Values(
        ListRow{"AnAudioEffectLeavesAVideoClip", TrackTypes::MainVideo,
                {video("crop", Crop), audio("echo", Echo, GroupAudio), video("blur", Blur)}, {"crop", "blur"}},
        ListRow{"AVideoEffectLeavesAnAudioClip", TrackTypes::MainAudio,
                {video("crop", Crop), audio("echo", Echo, GroupAudio)}, {"echo"}},
        ListRow{"SecondAudioKeepsAudioEffects", TrackTypes::SecondAudio,
                {audio("echo", Echo, GroupAudio), video("blur", Blur)}, {"echo"}},
        ListRow{"ATitleKeepsNoEffect", TrackTypes::Titles,
                {video("crop", Crop), audio("echo", Echo, GroupAudio)}, {}},
        ListRow{"NullEntriesLeave", TrackTypes::MainVideo, {null(), video("blur", Blur), null()}, {"blur"}},
        ListRow{"ALoneEffectOfTheOtherKindLeaves", TrackTypes::MainAudio, {video("crop", Crop)}, {}},
        ListRow{"ALoneEffectThatFitsStays", TrackTypes::MainVideo, {video("crop", Crop)}, {"crop"}},
        ListRow{"ALoneNullEntryLeaves", TrackTypes::MainVideo, {null()}, {}},
        ListRow{"OfEqualUniqueIdsTheLaterStays", TrackTypes::MainVideo,
                {video("first crop", Crop), video("blur", Blur), video("second crop", Crop)},
                {"second crop", "blur"}},
        ListRow{"AudioEffectsOfOneGroupLeaveOne", TrackTypes::MainAudio,
                {audio("echo", Echo, GroupAudio), audio("robot", Robot, GroupAudio), audio("radio", Radio, Radio)},
                {"robot", "radio"}},
        ListRow{"EffectsTakeTheCataloguesOrder", TrackTypes::MainVideo,
                {video("key", ChromaKey), video("blur", Blur), video("crop", Crop), video("turn", Transpose),
                 video("enhance", ManualEnhance), video("fix", FixVertVideo)},
                {"enhance", "turn", "crop", "blur", "fix", "key"}},
        ListRow{"DroppedEffectsDoNotTakePartInDuplicatesOrOrder", TrackTypes::MainVideo,
                {video("crop", Crop), audio("audio crop", Crop, Crop), video("turn", Transpose)}, {"turn", "crop"}}),
    [](const testing::TestParamInfo<ListRow>& info) { return std::string(info.param.name); });

TEST_F(ClipEngineTest, AnEffectListedTwiceStaysOnceAndLives) {
    const Timeline::Object* timeline = add({mainClip('A', 0, 1000)}, [&](Clips&) {
        const Effect::Object* blur = new Tagged("blur", Blur, Blur, VIDEO, alive);
        edit('A')->effects = {blur, new Tagged("crop", Crop, Crop, VIDEO, alive), blur};
    });
    EXPECT_EQ(tagsOf(clips.at('A')), (Tags{"crop", "blur"}));
    EXPECT_EQ(alive, (std::set<std::string>{"blur", "crop"}));
    requester.remove(timeline);
    EXPECT_TRUE(alive.empty());
}

TEST_F(ClipEngineTest, AnEffectReplacedByOneOfItsKindIsFreedOnce) {
    // As a tool panel applies: a new crop appended after the clip's own.
    const Timeline::Object* timeline = add({mainClip('A', 0, 1000)}, [&](Clips&) {
        edit('A')->effects = {new Tagged("first crop", Crop, Crop, VIDEO, alive)};
    });
    for (const char* tag : {"second crop", "third crop"}) {
        requester.changeClip(clips.at('A'), [&](Timeline::Clip& c) {
            c.effects.push_back(new Tagged(tag, Crop, Crop, VIDEO, alive));
        });
        EXPECT_EQ(tagsOf(clips.at('A')), (Tags{tag}));
        TestSupport::settle();
    }
    requester.remove(timeline);
    EXPECT_TRUE(alive.empty());
}

TEST_F(ClipEngineTest, AVideoOnTheOverlayTrackGetsTheDefaultPictureInPictureAndLosesItElsewhere) {
    const Timeline::Object* timeline = add(
        {mainClip('A', 0, 4000), onTrack(TrackTypes::OverlayVideo, 'B', 0, 1000),
         onTrack(TrackTypes::OverlayVideo, 'C', 1000, 1000), mainClip('D', 4000, 1000)},
        [&](Clips&) {
            edit('B')->effects = make({video("crop", Crop)}, alive);
            edit('C')->effects = make({video("cutaway", Cutaway, Effect::Group::GroupPip)}, alive);
            edit('D')->effects = make({video("pip", PictureInPicture, Effect::Group::GroupPip), video("blur", Blur)},
                                      alive);
        });

    ASSERT_EQ(clips.at('B')->effects.size(), 2u);
    EXPECT_EQ(clips.at('B')->effects.front()->tag, "crop");
    const auto* pip = dynamic_cast<const Effect::PictureInPicture*>(clips.at('B')->effects.back());
    ASSERT_NE(pip, nullptr) << "the overlay video gets the default picture in picture, last";
    EXPECT_EQ(pip->transform.toQTransform(), Effect::PictureInPicture().transform.toQTransform());
    EXPECT_EQ(tagsOf(clips.at('C')), Tags{"cutaway"}) << "one picture-in-picture effect is enough";
    EXPECT_EQ(tagsOf(clips.at('D')), Tags{"blur"}) << "a main video shows no picture in picture";
    EXPECT_EQ(alive.count("pip"), 0u);
    EXPECT_TRUE(clips.at('A')->effects.empty());

    // A new clip of the overlay track gets one too.
    const ClipShape late = onTrack(TrackTypes::OverlayVideo, 'E', 2000, 1000);
    const Timeline::Clip* e = makeClip(late);
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips[e] = timingOf(late); });
    ASSERT_EQ(e->effects.size(), 1u);
    EXPECT_NE(dynamic_cast<const Effect::PictureInPicture*>(e->effects.front()), nullptr);
}

TEST_F(ClipEngineTest, AClipWithoutANameIsNamedAfterItsFile) {
    const Types::String path(QStringLiteral("clips/holiday.mp4"));
    const Types::String emptyPath;
    const Types::String own(QStringLiteral("Beach"));
    auto* named = new Media::File;
    named->path = &path;
    auto* pathless = new Media::File;
    auto* empty = new Media::File;
    empty->path = &emptyPath;
    const Timeline::Object* timeline = add({mainClip('A', 0, 1000), mainClip('B', 1000, 1000), mainClip('C', 2000, 1000), mainClip('D', 3000, 1000),
         mainClip('E', 4000, 1000)},
        [&](Clips&) {
            edit('A')->file = named;
            edit('B')->file = pathless;
            edit('C')->file = empty;
            edit('E')->file = named;
            edit('E')->name = &own;
        });

    struct Case {
        char id;
        const char* name;
    };
    for (const Case c : {Case{'A', "holiday.mp4"}, Case{'B', "Default name"}, Case{'C', "Default name"},
                         Case{'D', "Default name"}, Case{'E', "Beach"}}) {
        ASSERT_NE(clips.at(c.id)->name, nullptr) << c.id;
        EXPECT_EQ(QString(*clips.at(c.id)->name), QString(c.name)) << c.id;
    }
    EXPECT_NE(clips.at('E')->name, &own) << "the engine holds its own copy of a given name";
    requester.remove(timeline);
}

TEST_F(ClipEngineTest, TheStabilizationPathsOutliveTheTextsTheyCameFrom) {
    auto original = std::make_unique<Types::String>(QStringLiteral("clips/shaky.mp4"));
    auto stabilized = std::make_unique<Types::String>(QStringLiteral("stabilized/shaky.mp4"));
    add({mainClip('A', 0, 1000)}, [&](Clips&) {
        auto* stabilization = new Stabilization::Object;
        stabilization->pathOriginal = original.get();
        stabilization->pathStabilized = stabilized.get();
        edit('A')->stabilization = stabilization;
    });
    original.reset();
    stabilized.reset();

    const Stabilization::Object* held = clips.at('A')->stabilization;
    ASSERT_NE(held->pathOriginal, nullptr);
    ASSERT_NE(held->pathStabilized, nullptr);
    EXPECT_EQ(QString(*held->pathOriginal), QStringLiteral("clips/shaky.mp4"));
    EXPECT_EQ(QString(*held->pathStabilized), QStringLiteral("stabilized/shaky.mp4"));

    // A replacing stabilization brings its own texts; one without a stabilized file keeps that null.
    Types::String again(QStringLiteral("clips/steady.mp4"));
    requester.changeClip(clips.at('A'), [&](Timeline::Clip& c) {
        auto* replacement = new Stabilization::Object;
        replacement->pathOriginal = &again;
        c.stabilization = replacement;
    });
    held = clips.at('A')->stabilization;
    EXPECT_NE(held->pathOriginal, &again);
    EXPECT_EQ(QString(*held->pathOriginal), QStringLiteral("clips/steady.mp4"));
    EXPECT_EQ(held->pathStabilized, nullptr);
}

// Previews as the compositions make them: pictures of one colour, each
// announced for a range and dropped after.
class PreviewTest : public ClipEngineTest {
public:
    const StaticPreview::ImageObject* preview(const QColor& colour) {
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(colour);
        given.push_back(std::make_unique<StaticPreview::ImageObject>());
        given.back()->image = new Types::Image(picture);
        return given.back().get();
    }
    static QColor shownColour(const Timeline::Clip* clip) {
        const auto* shown = dynamic_cast<const StaticPreview::ImageObject*>(clip->preview);
        return shown && shown->image ? shown->image->pixelColor(0, 0) : QColor();
    }
    static void madeFor(const Composition::Range* range, const StaticPreview::Object* made) {
        const Composition::Details::PreviewAdder adder(range, made);
    }

    std::vector<std::unique_ptr<StaticPreview::ImageObject>> given;
};

TEST_F(PreviewTest, AClipShowsItsEnginesOwnCopyOfAPreview) {
    Journal journal;
    const Timeline::Object* timeline =
        add({mainClip('A', 0, 1000)}, [&](Clips&) { edit('A')->preview = preview(Qt::red); });
    const Timeline::Clip* clip = clips.at('A');
    EXPECT_NE(clip->preview, given.back().get()) << "the clip holds a copy";
    EXPECT_EQ(shownColour(clip), QColor(Qt::red));

    const StaticPreview::ImageObject* blue = preview(Qt::blue);
    requester.changeClip(clip, [&](Timeline::Clip& c) { c.preview = blue; });
    given.clear();
    EXPECT_EQ(shownColour(clip), QColor(Qt::blue)) << "the copy outlives the preview it came from";
    EXPECT_EQ(journal.count("Changed<Clip>", clip), 1);

    const Composition::Range elsewhere;
    madeFor(&elsewhere, preview(Qt::green));
    EXPECT_EQ(shownColour(clip), QColor(Qt::blue)) << "a preview of another range is not the clip's";
    madeFor(clip->previewRange, preview(Qt::yellow));
    given.clear();
    EXPECT_EQ(shownColour(clip), QColor(Qt::yellow));
    EXPECT_EQ(journal.count("Changed<Clip>", clip), 2);
    requester.remove(timeline);
}

TEST_F(PreviewTest, APreviewThatANewOneReplacedIsFreedOnceTheChangeIsOut) {
    const Timeline::Object* timeline = add({mainClip('A', 0, 1000), mainClip('B', 1000, 1000)});
    const Timeline::Clip* clip = clips.at('A');
    // Copies of the pictures shown so far: one that nothing else holds is
    // detached.
    std::vector<QImage> shown;
    for (const QColor& colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        madeFor(clip->previewRange, preview(colour));
        shown.push_back(*given.back()->image);
        given.clear();
        TestSupport::settle();
        EXPECT_EQ(shownColour(clip), colour);
        EXPECT_FALSE(shown.back().isDetached()) << "the clip's copy shares the picture shown";
    }
    for (std::size_t k = 0; k + 1 < shown.size(); ++k)
        EXPECT_TRUE(shown[k].isDetached()) << "preview " << k << " is still held after a newer one replaced it";
    requester.remove(timeline);
}

// Makes a preview for a clip's range while the clip is announced.
class PreviewOnArrival : public PubSub::Subscriber<Message::Types::Added<Timeline::Clip>> {
public:
    explicit PreviewOnArrival(std::function<void(const Timeline::Clip*)> make)
        : PubSub::Agent("PreviewOnArrival"), make_(std::move(make)) {
        subscribeAll(typeid(Timeline::Clip).name());
    }
    void notify(const Message::Types::Added<Timeline::Clip>& message) override { make_(message.object); }

private:
    std::function<void(const Timeline::Clip*)> make_;
};

TEST_F(PreviewTest, APreviewMadeWhileItsClipIsAnnouncedReachesTheClip) {
    const std::vector<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::cyan};
    std::map<const Timeline::Clip*, QColor> wanted;
    PreviewOnArrival maker([&](const Timeline::Clip* clip) {
        const QColor colour = colours[wanted.size() % colours.size()];
        wanted[clip] = colour;
        madeFor(clip->previewRange, preview(colour));
    });
    // With the timeline, then joining it by an edit.
    const Timeline::Object* timeline = add({mainClip('A', 0, 1000), mainClip('B', 1000, 1000)});
    requester.edit(timeline, [&](Timeline::Object& w) {
        const Clips more = place(w, {mainClip('C', 2000, 1000), onTrack(TrackTypes::MainAudio, 'D', 0, 500)});
        clips.insert(more.begin(), more.end());
    });
    given.clear();
    ASSERT_EQ(wanted.size(), 4u);
    for (const char id : {'A', 'B', 'C', 'D'}) {
        const Timeline::Clip* clip = clips.at(id);
        ASSERT_TRUE(wanted.count(clip)) << id;
        EXPECT_EQ(shownColour(clip), wanted.at(clip)) << id;
    }
    requester.remove(timeline);
}

// Runs `react` once, when the first clip change goes out.
class OnFirstChange : public PubSub::Subscriber<Message::Types::Changed<Timeline::Clip>> {
public:
    explicit OnFirstChange(std::function<void()> react) : PubSub::Agent("OnFirstChange"), react_(std::move(react)) {
        subscribeAll(typeid(Timeline::Clip).name());
    }
    void notify(const Message::Types::Changed<Timeline::Clip>&) override {
        if (const auto react = std::exchange(react_, nullptr))
            react();
    }

private:
    std::function<void()> react_;
};

TEST_F(PreviewTest, ClipsThatJoinAndLeaveWhileAPreviewArrivesAreFollowed) {
    const Timeline::Object* timeline = add({mainClip('A', 0, 1000), mainClip('B', 1000, 1000)});
    const Timeline::Clip* leaving = clips.at('B');
    // The preview of A goes out as a change of A, on which B leaves and C joins.
    OnFirstChange reaction([&] {
        requester.edit(timeline, [&](Timeline::Object& w) {
            w.clips.erase(leaving);
            const Clips more = place(w, {mainClip('C', 1000, 1000)});
            clips.insert(more.begin(), more.end());
        });
    });
    madeFor(clips.at('A')->previewRange, preview(Qt::red));
    ASSERT_EQ(clips.count('C'), 1u);
    ASSERT_EQ(timeline->clips.count(leaving), 0u);
    EXPECT_EQ(shownColour(clips.at('A')), QColor(Qt::red));
    madeFor(clips.at('C')->previewRange, preview(Qt::blue));
    given.clear();
    EXPECT_EQ(shownColour(clips.at('C')), QColor(Qt::blue));
    requester.remove(timeline);
}

TEST_F(PreviewTest, AClipThatLeftHearsNoMorePreviewsAndTheOthersKeepHearing) {
    Journal journal;
    const Timeline::Object* timeline = add({mainClip('A', 0, 1000), mainClip('B', 1000, 1000)});
    const Timeline::Clip* kept = clips.at('A');
    const Composition::Range* left = clips.at('B')->previewRange;
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(clips.at('B')); });
    ASSERT_EQ(journal.count("Removed<Clip>", clips.at('B')), 1);
    journal.clear();

    madeFor(left, preview(Qt::red));
    EXPECT_EQ(journal.count("Changed<Clip>"), 0) << "no clip shows the preview of a range that left";
    madeFor(kept->previewRange, preview(Qt::blue));
    given.clear();
    EXPECT_EQ(shownColour(kept), QColor(Qt::blue));
    EXPECT_EQ(journal.count("Changed<Clip>", kept), 1);
    requester.remove(timeline);
}

}  // namespace
