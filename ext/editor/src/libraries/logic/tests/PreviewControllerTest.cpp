#include "PreviewTestSupport.h"

#include <logic/Overlay/TitleOverlayProvider.h>

#include <interface/Animation/Item.h>
#include <interface/Transformation/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Effect/Object.h>
#include <interface/Overlay/Item.h>
#include <interface/Overlay/Preset.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>

#include <engine/effects/SettingsEffectFlip.h>

#include <set>
#include <tuple>

namespace {

using namespace PreviewTest;

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor green(0, 255, 0);

// The ranges of a composition other than its main range, by start, end
// and z-value.
std::vector<const Composition::Range*> ranges(const Composition::Object* composition) {
    std::vector<const Composition::Range*> result;
    for (const Composition::Range* range : composition->ranges)
        if (range != composition->range)
            result.push_back(range);
    std::sort(result.begin(), result.end(), [](const auto* a, const auto* b) {
        return std::make_tuple(a->from, a->to, a->zValue) < std::make_tuple(b->from, b->to, b->zValue);
    });
    return result;
}

// The clip sources linked to a range of the engine.
const std::set<const Media::Source<Media::Video>*>& videoLinks(const Preview::MediaProvider& engine,
                                                               const Composition::Range* range) {
    return engine.Connection::View<Composition::Range, Media::Source<Media::Video>>::connection(range);
}

struct Span {
    long long from;
    long long to;
    int zValue;
    bool operator==(const Span& other) const {
        return from == other.from && to == other.to && zValue == other.zValue;
    }
};

std::ostream& operator<<(std::ostream& out, const Span& span) {
    return out << "[" << span.from << ", " << span.to << "] z" << span.zValue;
}

std::vector<Span> spans(const Composition::Object* composition) {
    std::vector<Span> result;
    for (const Composition::Range* range : ranges(composition))
        result.push_back({range->from, range->to, range->zValue});
    return result;
}

// A shape filling the left half of the title's frame with green.
Overlay::Preset greenTitle() {
    Overlay::Item element;
    element.type = Overlay::Item::Svg;
    element.text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1280\" height=\"720\">"
                   "<rect width=\"640\" height=\"720\" fill=\"#00ff00\"/></svg>";
    Overlay::Preset preset;
    preset.scriptId = "Empty";
    preset.items = {element};
    return preset;
}

class SamplePreviewTest : public Fixture {
protected:
    SamplePreviewTest() {
        chain.catalogue.entries["Flip"] = {[] { return new Korvel::Proc::SettingsEffectFlip(true, false); }, "DEFAULT"};
        chain.catalogue.entries["Still"] = {[] { return new Korvel::Proc::SettingsEffectFlip(false, false); },
                                            "DEFAULT"};
    }

    const Transition::Object crossfade{Transition::Id::Crossfade};
    const Transition::Object secondCrossfade{Transition::Id::Crossfade};
    const std::string redPicture = picture("red", red);
    const std::string bluePicture = picture("blue", blue);
    const std::string splitPicture = picture("red_blue", red, blue);
};

TEST_F(SamplePreviewTest, ATransitionPlaysFromTheFirstPictureToTheLastAndStopsWhenTheItemChanges) {
    Requester<Transition::Object> requester({redPicture, bluePicture}, 2000);
    ASSERT_TRUE(requester.taken());
    ASSERT_TRUE(requester.waitForFiles());
    requester.setTarget(&crossfade);
    const Composition::Object* composition = requester.preview.composition;
    ASSERT_NE(composition, nullptr);
    EXPECT_EQ(composition->video->width, 800);
    EXPECT_EQ(composition->video->height, 450);
    EXPECT_EQ(composition->range->to, 2000);
    EXPECT_EQ(spans(composition), (std::vector<Span>{{0, 1960, 0}, {40, 1960, 0}, {40, 2000, 1}}));

    const VideoObject* stream = play(composition);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(near(at(stream, 20), red)) << name(at(stream, 20));
    const QColor middle = at(stream, 1000);
    EXPECT_TRUE(middle.red() > 60 && middle.blue() > 60) << "blended: " << name(middle);
    EXPECT_TRUE(near(at(stream, 1990), blue)) << name(at(stream, 1990));
    stop(stream);

    // The new range may take the old one's freed memory: only the count
    // tells that the old one is gone.
    requester.setTarget(&secondCrossfade);
    EXPECT_EQ(requester.preview.composition, composition) << "the same composition";
    EXPECT_EQ(ranges(composition).size(), 3u) << "the old transition range is gone";

    requester.setTarget(nullptr);
    EXPECT_EQ(requester.preview.composition, nullptr) << "no item, nothing plays";
}

TEST_F(SamplePreviewTest, TheTransitionRangeCoversWhereThePicturesOverlap) {
    struct Case {
        const char* what;
        std::vector<std::string> pictures;
        long long duration;
        std::vector<Span> expected;
    };
    const Case cases[] = {
        {"one picture is first and last", {redPicture}, 2000, {{0, 1960, 0}, {0, 1960, 1}}},
        {"pictures that do not overlap get no transition", {redPicture, bluePicture}, 60, {{0, 20, 0}, {40, 60, 1}}},
    };
    for (const Case& c : cases) {
        Requester<Transition::Object> requester(c.pictures, c.duration);
        ASSERT_TRUE(requester.waitForFiles()) << c.what;
        requester.setTarget(&crossfade);
        ASSERT_NE(requester.preview.composition, nullptr) << c.what;
        EXPECT_EQ(spans(requester.preview.composition), c.expected) << c.what;
    }
}

TEST_F(SamplePreviewTest, ATitleIsDrawnOverTheFirstPicture) {
    TitleOverlayProvider::instance();
    const Overlay::Preset title = greenTitle();
    Requester<Overlay::Preset> requester({redPicture}, 3000);
    ASSERT_TRUE(requester.waitForFiles());
    requester.setTarget(&title);
    const VideoObject* stream = play(requester.preview.composition);
    ASSERT_NE(stream, nullptr);
    for (const long long ms : {100LL, 1500LL, 2900LL}) {
        EXPECT_TRUE(near(at(stream, ms, 0.25), green)) << ms << " ms: " << name(at(stream, ms, 0.25));
        EXPECT_TRUE(near(at(stream, ms, 0.75), red)) << ms << " ms: " << name(at(stream, ms, 0.75));
    }
    stop(stream);

    requester.setTarget(nullptr);
    EXPECT_EQ(requester.preview.composition, nullptr);
}

TEST_F(SamplePreviewTest, AnEffectIsAppliedToTheFirstPictureAndReplacedByTheNext) {
    ClipTest::TestEffect flip("Flip", 0), still("Still", 0);
    Requester<Effect::Object> requester({splitPicture}, 4000);
    ASSERT_TRUE(requester.waitForFiles());
    requester.setTarget(&flip);
    const VideoObject* stream = play(requester.preview.composition);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(near(at(stream, 500, 0.25), blue)) << "flipped: " << name(at(stream, 500, 0.25));
    EXPECT_TRUE(near(at(stream, 500, 0.75), red)) << "flipped: " << name(at(stream, 500, 0.75));
    stop(stream);

    requester.setTarget(&still);
    stream = play(requester.preview.composition);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(near(at(stream, 500, 0.25), red)) << "the flip is gone: " << name(at(stream, 500, 0.25));
    stop(stream);

    const auto* engine = effects.engines().at(&requester.preview);
    const Media::File* file = requester.preview.files.front();
    ASSERT_EQ(engine->fileRanges(file).size(), 1u);
    const auto& linked = videoLinks(*engine, engine->fileRanges(file).front());
    ASSERT_EQ(linked.size(), 1u);
    const auto& sourceEffects = (*linked.begin())->effects;
    EXPECT_EQ(std::vector<const Effect::Object*>(sourceEffects.begin(), sourceEffects.end()),
              std::vector<const Effect::Object*>{&still});

    requester.setTarget(nullptr);
    EXPECT_EQ(requester.preview.composition, nullptr);
    EXPECT_EQ((*linked.begin())->effects.size(), 1u) << "the last effect stays, unpublished";
}

TEST_F(SamplePreviewTest, APanAndZoomBecomesTheCropOfTheFirstPicture) {
    const Envelope::Transformation envelope;
    Requester<Envelope::Transformation> requester({redPicture}, 2000);
    ASSERT_TRUE(requester.waitForFiles());
    requester.setTarget(&envelope);
    ASSERT_NE(requester.preview.composition, nullptr);
    const auto* engine = envelopes.engines().at(&requester.preview);
    const auto& linked = videoLinks(*engine, engine->fileRanges(requester.preview.files.front()).front());
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ((*linked.begin())->cropEnvelope, &envelope);
    const VideoObject* stream = play(requester.preview.composition);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(at(stream, 500).isValid());
    stop(stream);
}

TEST_F(SamplePreviewTest, TheCompositionIsPublishedOnlyWithATargetAndEveryPictureReady) {
    ClipTest::TestEffect flip("Flip", 0);
    {
        Requester<Effect::Object> early({splitPicture}, 4000);
        early.setTarget(&flip);
        EXPECT_EQ(early.preview.composition, nullptr) << "asked before the picture opened";
        ASSERT_TRUE(early.waitForFiles());
        EXPECT_EQ(early.preview.composition, nullptr) << "not retried when it opens";
        early.setTarget(&flip);
        EXPECT_NE(early.preview.composition, nullptr) << "the next change publishes it";
    }
    {
        Requester<Effect::Object> broken({splitPicture, Korvel::Test::FixtureFolder() + "/preview_missing.png"}, 4000);
        ASSERT_TRUE(broken.waitForFiles());
        broken.setTarget(&flip);
        EXPECT_EQ(broken.preview.composition, nullptr) << "a picture failed to open";
    }
    {
        Requester<Effect::Object> empty({}, 4000);
        empty.setTarget(&flip);
        EXPECT_EQ(empty.preview.composition, nullptr) << "no pictures";
    }
}

TEST_F(SamplePreviewTest, ALaterLengthLeavesTheBuiltRangesWhereTheyAre) {
    Requester<Transition::Object> requester({redPicture, bluePicture}, 2000);
    ASSERT_TRUE(requester.waitForFiles());
    requester.setDuration(5000);
    requester.setTarget(&crossfade);
    ASSERT_NE(requester.preview.composition, nullptr);
    EXPECT_EQ(requester.preview.composition->range->to, 2000);
    EXPECT_EQ(spans(requester.preview.composition), (std::vector<Span>{{0, 1960, 0}, {40, 1960, 0}, {40, 2000, 1}}));
}

TEST_F(SamplePreviewTest, EachPreviewHasItsOwnEngineUntilItIsRemoved) {
    auto first = std::make_unique<Requester<Transition::Object>>(std::vector<std::string>{redPicture}, 2000);
    auto second = std::make_unique<Requester<Transition::Object>>(std::vector<std::string>{redPicture}, 2000);
    ASSERT_TRUE(first->waitForFiles());
    ASSERT_TRUE(second->waitForFiles());
    EXPECT_EQ(transitions.engines().size(), 2u);
    first->setTarget(&crossfade);
    second->setTarget(&crossfade);
    ASSERT_NE(first->preview.composition, nullptr);
    EXPECT_NE(first->preview.composition, second->preview.composition);
    EXPECT_EQ(first->log, (std::vector<std::string>{"target", "composition"}));

    const Composition::Object* composition = first->preview.composition;
    first->log.clear();
    first->setDuration(2500);
    EXPECT_TRUE(first->log.empty()) << "a length alone changes neither target nor composition";
    first->setTarget(nullptr);
    EXPECT_EQ(first->log, (std::vector<std::string>{"target", "composition"}));
    EXPECT_EQ(first->previousTargets, (std::vector<const Transition::Object*>{nullptr, &crossfade}));
    EXPECT_EQ(first->previousCompositions, (std::vector<const Composition::Object*>{nullptr, composition}));

    const Preview::Object<Transition::Object>* preview = &first->preview;
    first.reset();
    EXPECT_EQ(transitions.engines().count(preview), 0u);
    EXPECT_EQ(transitions.engines().size(), 1u);
    second.reset();
    EXPECT_TRUE(transitions.engines().empty());
}

TEST_F(SamplePreviewTest, RemovingAPreviewEndsItAndTakesItsCompositionAway) {
    struct Watcher : Preview::View<Transition::Object>, Composition::View {
        Watcher() : PubSub::Agent("Watcher") {
            Preview::View<Transition::Object>::observeAll();
            CompositionView::observeAll();
        }
        void previewRemoved(const Preview::Object<Transition::Object>* preview) override { log.push_back("preview"); }
        void compositionRemoved(const Composition::Object* composition) override {
            if (composition == watched)
                log.push_back("composition");
        }
        const Composition::Object* watched = nullptr;
        std::vector<std::string> log;
    } watcher;
    auto requester = std::make_unique<Requester<Transition::Object>>(std::vector<std::string>{redPicture}, 2000);
    ASSERT_TRUE(requester->waitForFiles());
    requester->setTarget(&crossfade);
    watcher.watched = requester->preview.composition;
    ASSERT_NE(watcher.watched, nullptr);
    requester.reset();
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"preview", "composition"}));
}

// Without media or composition controllers nothing plays, and a preview
// controller that goes first still ends its previews.
TEST(PreviewControllerLifetimeTest, AControllerThatGoesFirstEndsItsPreviews) {
    auto controller = std::make_unique<Preview::Controller<Effect::Object>>();
    ClipTest::TestEffect flip("Flip", 0);
    Requester<Effect::Object> requester({"unopened.png"}, 4000);
    ASSERT_TRUE(requester.taken());
    requester.setTarget(&flip);
    EXPECT_EQ(requester.preview.composition, nullptr);
    controller.reset();
    EXPECT_FALSE(requester.taken());
    EXPECT_EQ(requester.removals, 1);
}

}  // namespace
