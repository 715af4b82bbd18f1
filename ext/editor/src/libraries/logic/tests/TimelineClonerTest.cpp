#include "TimelineTestSupport.h"

#include <logic/Timeline/Cloner.h>

#include <interface/Effect/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/StaticPreview/ImageObject.h>
#include <interface/Transition/Object.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace TimelineTests;

class TimelineClonerTest : public testing::Test {
protected:
    TimelineClonerTest() {
        auto* timeline = new Timeline::Object;
        // Laid out as the editing rules lay it out, so that a copy that
        // passes them stays equal.
        ClipShape second = mainClip('B', 4000, 3000);
        second.level = 4000;
        sourceClips = place(*timeline, {mainClip('A', 0, 4000, 500), linkedAudio('a', 'A', 0, 4000, 500), second,
                                        onTrack(TrackTypes::Titles, 'T', 1000, 2000, 'A', 1000)});
        for (const auto& [id, clip] : sourceClips) {
            auto* editable = const_cast<Timeline::Clip*>(clip);
            names[id] = Types::String(QString(QChar(id)));
            editable->name = &names[id];
            editable->volume = 40 + id;
        }
        auto* withParts = const_cast<Timeline::Clip*>(sourceClips.at('A'));
        withParts->transition = new Transition::Object;
        withParts->effects = {new Effect::Object("Sepia", "sepia-1"), new Effect::Object("Blur", "blur-1")};
        QImage picture(64, 36, QImage::Format_RGB32);
        picture.fill(QColor(30, 120, 200));
        thumbnail.image = new Types::Image(picture);
        const_cast<Timeline::Clip*>(sourceClips.at('B'))->preview = &thumbnail;
        auto* title = const_cast<Timeline::Clip*>(sourceClips.at('T'));
        auto* preset = new Overlay::Preset;
        preset->type = 1;
        preset->scriptId = "rise";
        title->overlay = preset;
        timeline->width = 1280;
        timeline->height = 720;
        timeline->sampleRate = 48000;
        timeline->hiddenTracks = {TrackTypes::Titles};
        timeline->mutedTracks = {TrackTypes::LinkedAudio};
        requester.add(timeline);
        source = timeline;

        auto* other = new Timeline::Object;
        targetClips = place(*other, {mainClip('X', 0, 1000), mainClip('Y', 1000, 1000)});
        requester.add(other);
        target = other;
    }

    // The target's clip named `id`.
    const Timeline::Clip* copyOf(char id) const {
        for (const auto& entry : target->clips)
            if (entry.first->name && *entry.first->name == QString(QChar(id)))
                return entry.first;
        return nullptr;
    }

    StaticPreview::ImageObject thumbnail;
    Journal journal;
    Timeline::Controller controller;
    Requester requester;
    std::map<char, Types::String> names;
    Clips sourceClips, targetClips;
    const Timeline::Object* source = nullptr;
    const Timeline::Object* target = nullptr;
};

TEST_F(TimelineClonerTest, TheTargetBecomesAnEqualCopyInOneChange) {
    const auto* selection = target->selection;
    journal.clear();

    Timeline::Cloner(target).cloneFrom(source);

    EXPECT_EQ(journal.count("Changed<Timeline>"), 1);
    EXPECT_EQ(journal.count("Changed<Timeline>", target), 1);
    EXPECT_EQ(journal.count("Removed<Clip>", targetClips.at('X')), 1);
    EXPECT_EQ(journal.count("Removed<Clip>", targetClips.at('Y')), 1);
    EXPECT_EQ(journal.count("Added<Clip>"), 4);
    EXPECT_EQ(target->selection, selection) << "the target keeps its own selection set";

    ASSERT_EQ(target->clips.size(), source->clips.size());
    for (const auto& [id, original] : sourceClips) {
        const Timeline::Clip* copy = copyOf(id);
        ASSERT_NE(copy, nullptr) << id;
        EXPECT_NE(copy, original) << id;
        EXPECT_EQ(copy->timeline, target) << id;
        EXPECT_EQ(copy->type, original->type) << id;
        EXPECT_EQ(copy->volume, original->volume) << id;
        EXPECT_EQ(copy->sourceDuration, original->sourceDuration) << id;
        EXPECT_EQ(target->clips.at(copy), source->clips.at(original)) << id;
        const auto link = source->links.find(original);
        if (link == source->links.end()) {
            EXPECT_EQ(target->links.count(copy), 0u) << id;
        } else {
            ASSERT_EQ(target->links.count(copy), 1u) << id;
            EXPECT_EQ(target->links.at(copy).master, copyOf(link->second.master->name->at(0).toLatin1())) << id;
            EXPECT_EQ(target->links.at(copy).offset, link->second.offset) << id;
        }
    }
    const Timeline::Clip* a = copyOf('A');
    ASSERT_NE(a->transition, nullptr);
    EXPECT_NE(a->transition, sourceClips.at('A')->transition);
    ASSERT_EQ(a->effects.size(), 2u);
    EXPECT_EQ(a->effects[0]->uniqueId, "sepia-1");
    EXPECT_EQ(a->effects[1]->uniqueId, "blur-1");
    EXPECT_NE(a->effects[0], sourceClips.at('A')->effects[0]);
    const Timeline::Clip* title = copyOf('T');
    ASSERT_NE(title->overlay, nullptr);
    EXPECT_NE(title->overlay, sourceClips.at('T')->overlay);
    EXPECT_EQ(title->overlay->scriptId, "rise");
    EXPECT_EQ(target->width, 1280);
    EXPECT_EQ(target->height, 720);
    EXPECT_EQ(target->sampleRate, 48000);
    EXPECT_EQ(target->hiddenTracks, source->hiddenTracks);
    EXPECT_EQ(target->mutedTracks, source->mutedTracks);
}

// The target's owner shows a preview of its own; the copy's previews go
// with the copy (a leak under the address sanitizer otherwise).
TEST_F(TimelineClonerTest, TheTargetShowsTheSourcesPreviewsInItsOwnCopies) {
    Timeline::Cloner(target).cloneFrom(source);
    Timeline::Cloner(target).cloneFrom(source);

    const auto* shown = dynamic_cast<const StaticPreview::ImageObject*>(copyOf('B')->preview);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, sourceClips.at('B')->preview);
    EXPECT_EQ(*shown, *dynamic_cast<const StaticPreview::ImageObject*>(sourceClips.at('B')->preview));
    EXPECT_EQ(copyOf('A')->preview, nullptr);
}

TEST_F(TimelineClonerTest, TheCopyOutlivesItsSourceUnchanged) {
    Timeline::Cloner(target).cloneFrom(source);
    const Timeline::ClipTiming before = target->clips.at(copyOf('B'));

    requester.edit(source, [&](Timeline::Object& w) { w.clips.at(sourceClips.at('B')).duration = 100; });
    requester.remove(source);

    const Timeline::Clip* b = copyOf('B');
    ASSERT_NE(b, nullptr) << "the copy's names outlive the source";
    EXPECT_EQ(target->clips.at(b), before);
    EXPECT_EQ(copyOf('A')->effects[0]->uniqueId, "sepia-1");
    EXPECT_EQ(copyOf('T')->overlay->scriptId, "rise");
    requester.edit(target, [&](Timeline::Object& w) { w.clips.at(b).duration = 200; });
    EXPECT_EQ(target->clips.at(b).duration, 200);
}

TEST_F(TimelineClonerTest, CloningAnEmptyTimelineEmptiesTheTargetInOneChange) {
    auto* empty = new Timeline::Object;
    requester.add(empty);
    journal.clear();
    Timeline::Cloner(target).cloneFrom(empty);
    EXPECT_TRUE(target->clips.empty());
    EXPECT_EQ(journal.count("Changed<Timeline>"), 1);
    EXPECT_EQ(journal.count("Removed<Clip>"), 2);
}

TEST_F(TimelineClonerTest, NothingHappensOnceTheTargetIsGone) {
    Timeline::Cloner cloner(target);
    requester.remove(target);
    journal.clear();
    cloner.cloneFrom(source);
    EXPECT_TRUE(journal.entries.empty());
}

// A timeline that no one follows, as a project file reads it.
class TimelineTakeTest : public TimelineClonerTest {
protected:
    TimelineTakeTest() {
        loose->width = 1920;
        loose->hiddenTracks = {TrackTypes::LinkedAudio};
        looseClips = place(*loose, {mainClip('P', 0, 2000), linkedAudio('p', 'P', 0, 2000)});
    }
    ~TimelineTakeTest() override {
        for (const auto& entry : loose->clips)
            delete entry.first;
    }

    std::unique_ptr<Timeline::Object> loose = std::make_unique<Timeline::Object>();
    Clips looseClips;
};

TEST_F(TimelineTakeTest, TheTargetTakesTheVeryClipsInOneChange) {
    journal.clear();

    Timeline::Cloner(target).takeFrom(loose.get());

    EXPECT_EQ(journal.count("Changed<Timeline>"), 1);
    EXPECT_EQ(journal.count("Changed<Timeline>", target), 1);
    EXPECT_EQ(journal.count("Removed<Clip>", targetClips.at('X')), 1);
    EXPECT_EQ(journal.count("Added<Clip>", looseClips.at('P')), 1);
    EXPECT_EQ(journal.count("Added<Clip>", looseClips.at('p')), 1);
    ASSERT_EQ(target->clips.size(), 2u);
    for (const auto& [id, clip] : looseClips) {
        ASSERT_EQ(target->clips.count(clip), 1u) << id;
        EXPECT_EQ(clip->timeline, target) << id;
    }
    ASSERT_EQ(target->links.count(looseClips.at('p')), 1u);
    EXPECT_EQ(target->links.at(looseClips.at('p')).master, looseClips.at('P'));
    EXPECT_EQ(target->width, 1920);
    EXPECT_EQ(target->hiddenTracks, std::set<TrackTypes::TrackType>{TrackTypes::LinkedAudio});
    EXPECT_TRUE(loose->clips.empty()) << "the clips passed to the target's owner";
    EXPECT_TRUE(loose->links.empty());
}

TEST_F(TimelineTakeTest, AGoneTargetLeavesTheClipsWithTheirSource) {
    Timeline::Cloner cloner(target);
    requester.remove(target);
    journal.clear();
    cloner.takeFrom(loose.get());
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(loose->clips.size(), 2u);
    EXPECT_EQ(loose->links.size(), 1u);
}

}  // namespace
