#include <interface/Slideshow/Audio.h>
#include <interface/Slideshow/Object.h>
#include <interface/Slideshow/Slide.h>
#include <interface/Slideshow/View.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Owns slideshows and edits them as owner, so each edit reaches the
// followers as one Changed.
class Controller : public Slideshow::Details::ObjectViewBase {
public:
    Controller() : PubSub::Agent("Slideshow::Controller") {}
    void own(Slideshow::Object* show) { doAdd(show, true); }
    template <class Edit>
    void edit(const Slideshow::Object* show, Edit edit) {
        auto chain = change(show);
        edit(*chain);
    }
    void drop(const Slideshow::Object* show) { doRemove(show); }
};

// A wizard step that records what its slideshow view does.
class Step : public Slideshow::View {
public:
    Step(Log* log, std::map<const void*, std::string> names)
        : PubSub::Agent("StepPhoto"), log_(log), names_(std::move(names)) {}

    void follow(const Slideshow::Object* show) { slideshowObserve(show); }
    void forgetSlide(const Slideshow::Slide* slide) { slideForget(slide); }
    void ownSlide(Slideshow::Slide* slide) { Message::View<Slideshow::Slide>::doAdd(slide, true); }
    bool follows(const Slideshow::Slide* slide) const { return slideIsObserved(slide); }
    bool follows(const Slideshow::Audio* audio) const { return audioIsObserved(audio); }
    const Slideshow::Object* listedBy(const Slideshow::Slide* slide) const {
        const auto entry = slide2slideshow.find(slide);
        return entry == slide2slideshow.end() ? nullptr : entry->second;
    }

    void slideAdded(const Slideshow::Slide* s) override { record("slideAdded", s); }
    void slideRemoved(const Slideshow::Slide* s) override { record("slideRemoved", s); }
    void audioAdded(const Slideshow::Audio* a) override { record("audioAdded", a); }
    void audioRemoved(const Slideshow::Audio* a) override { record("audioRemoved", a); }
    void slideDefaultDurationChanged(const Slideshow::Object* o, long long old) override {
        value("slideDefaultDurationChanged", o, old, o->slideDefaultDuration);
    }
    void slideMinimumDurationChanged(const Slideshow::Object* o, long long old) override {
        value("slideMinimumDurationChanged", o, old, o->slideMinDuration);
    }
    void slideTransitionMaxDurationChanged(const Slideshow::Object* o, long long old) override {
        value("slideTransitionMaxDurationChanged", o, old, o->transitionMaxDuration);
    }
    void slideshowDurationChanged(const Slideshow::Object* o, long long old) override {
        value("slideshowDurationChanged", o, old, o->slideshowDuration);
    }
    void transitionPackChanged(const Slideshow::Object* o, Transition::TransitionsPack old) override {
        value("transitionPackChanged", o, old, o->transitionPack);
    }
    void adjustSlidesToBeatsChanged(const Slideshow::Object* o, bool old) override {
        value("adjustSlidesToBeatsChanged", o, old, o->adjustSlidesToBeats);
    }

private:
    void record(const char* hook, const void* object) { log_->push_back(std::string(hook) + " " + names_[object]); }
    // The old value as passed, and the new one as the object holds it.
    void value(const char* hook, const void* object, long long old, long long now) {
        log_->push_back(std::string(hook) + "(" + names_[object] + ", " + std::to_string(old) + ") now " +
                        std::to_string(now));
    }

    Log* log_;
    std::map<const void*, std::string> names_;
};

class SlideshowViewTest : public ::testing::Test {
protected:
    SlideshowViewTest() : step(&log, names()) {}

    // Names the slides and tracks by ascending address, so the expected
    // order of the calls is the order of the names.
    std::map<const void*, std::string> names() {
        std::map<const void*, std::string> result{{&show, "show"}};
        std::vector<const void*> slideAddresses{&slides[0], &slides[1], &slides[2], &slides[3]};
        std::vector<const void*> audioAddresses{&audios[0], &audios[1]};
        std::sort(slideAddresses.begin(), slideAddresses.end());
        std::sort(audioAddresses.begin(), audioAddresses.end());
        for (std::size_t i = 0; i < slideAddresses.size(); ++i)
            result[slideAddresses[i]] = "s" + std::to_string(i);
        for (std::size_t i = 0; i < audioAddresses.size(); ++i)
            result[audioAddresses[i]] = "a" + std::to_string(i);
        return result;
    }

    Slideshow::Slide slides[4];
    Slideshow::Audio audios[2];
    Slideshow::Object show;
    Controller controller;
    Log log;
    Step step;
};

TEST_F(SlideshowViewTest, ArrivalAndRemovalFollowListedSlidesAndTracksInAddressOrder) {
    show.slides = {&slides[2], &slides[0], &slides[1]};
    show.audios = {&audios[1], &audios[0]};
    // Blank settings: no setting callback on arrival.
    controller.own(&show);
    step.follow(&show);

    std::vector<std::string> expected;
    const auto order = names();
    std::vector<std::string> slideNames{order.at(&slides[0]), order.at(&slides[1]), order.at(&slides[2])};
    std::vector<std::string> audioNames{order.at(&audios[0]), order.at(&audios[1])};
    std::sort(slideNames.begin(), slideNames.end());
    std::sort(audioNames.begin(), audioNames.end());
    for (const auto& name : slideNames)
        expected.push_back("slideAdded " + name);
    for (const auto& name : audioNames)
        expected.push_back("audioAdded " + name);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(step.listedBy(&slides[2]), &show);

    log.clear();
    controller.drop(&show);
    for (auto& entry : expected)
        entry.replace(entry.find("Added"), 5, "Removed");
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(step.follows(&slides[0]));
    EXPECT_FALSE(step.follows(&audios[1]));
    EXPECT_EQ(step.listedBy(&slides[2]), nullptr);
}

TEST_F(SlideshowViewTest, ArrivalReportsSettingsThatDifferFromABlankSlideshow) {
    show.slideDefaultDuration = 5000;
    show.adjustSlidesToBeats = false;
    controller.own(&show);
    step.follow(&show);
    EXPECT_EQ(log, (Log{"slideDefaultDurationChanged(show, 4000) now 5000", "adjustSlidesToBeatsChanged(show, 1) now 0"}));
}

TEST_F(SlideshowViewTest, ReorderingFollowsAndForgetsNothing) {
    show.slides = {&slides[0], &slides[1], &slides[2]};
    controller.own(&show);
    step.follow(&show);
    log.clear();

    controller.edit(&show, [&](Slideshow::Object& edited) {
        edited.slides = {&slides[2], &slides[0], &slides[1]};
    });
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_TRUE(step.follows(&slides[2]));
}

TEST_F(SlideshowViewTest, EachChangedSettingReportsItsOldValueInOrder) {
    controller.own(&show);
    step.follow(&show);
    log.clear();

    controller.edit(&show, [](Slideshow::Object& edited) {
        edited.slideDefaultDuration = 3000;
        edited.slideshowDuration = 12000;
    });
    EXPECT_EQ(log, (Log{"slideDefaultDurationChanged(show, 4000) now 3000", "slideshowDurationChanged(show, 0) now 12000"}));

    log.clear();
    controller.edit(&show, [](Slideshow::Object& edited) {
        edited.transitionPack = Transition::Crossfades;
        edited.transitionMaxDuration = 1500;
        edited.slideMinDuration = 1000;
    });
    EXPECT_EQ(log, (Log{"slideMinimumDurationChanged(show, 2000) now 1000",
                        "slideTransitionMaxDurationChanged(show, 2000) now 1500",
                        "transitionPackChanged(show, 0) now 1"}));

    log.clear();
    controller.edit(&show, [](Slideshow::Object& edited) { edited.audioTotalDuration = 90000; });
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SlideshowViewTest, RepeatedListingFollowsOnceAndForgetsOnlyWhenNoLongerListed) {
    show.slides = {&slides[0]};
    controller.own(&show);
    step.follow(&show);
    const std::string first = names().at(&slides[0]);
    const std::string second = names().at(&slides[1]);
    EXPECT_EQ(log, (Log{"slideAdded " + first}));

    log.clear();
    controller.edit(&show, [&](Slideshow::Object& edited) {
        edited.slides = {&slides[0], &slides[0], &slides[1], &slides[1]};
    });
    EXPECT_EQ(log, (Log{"slideAdded " + second}));

    log.clear();
    controller.edit(&show, [&](Slideshow::Object& edited) { edited.slides = {&slides[0], &slides[1]}; });
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_TRUE(step.follows(&slides[0]));

    controller.edit(&show, [&](Slideshow::Object& edited) { edited.slides = {&slides[1]}; });
    EXPECT_EQ(log, (Log{"slideRemoved " + first}));
}

TEST_F(SlideshowViewTest, DroppedSlideThatTheViewOwnsStaysFollowed) {
    step.ownSlide(&slides[3]);
    show.slides = {&slides[3]};
    controller.own(&show);
    step.follow(&show);
    EXPECT_EQ(step.listedBy(&slides[3]), &show);
    log.clear();

    controller.edit(&show, [](Slideshow::Object& edited) { edited.slides.clear(); });
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_TRUE(step.follows(&slides[3]));
    EXPECT_EQ(step.listedBy(&slides[3]), nullptr);
}

TEST_F(SlideshowViewTest, SlideForgottenElsewhereIsNotForgottenAgain) {
    show.slides = {&slides[0]};
    controller.own(&show);
    step.follow(&show);
    step.forgetSlide(&slides[0]);
    log.clear();

    controller.edit(&show, [](Slideshow::Object& edited) { edited.slides.clear(); });
    EXPECT_TRUE(log.empty()) << log.front();
}

}  // namespace
