// The clip memory of the project state controller over a long editing
// session: records of clips and media files that no undo step, clipboard
// or timeline holds any more are dropped, so the memory follows the undo
// history; what a step still holds comes back whole, pictures included.
#include "StateTestSupport.h"
#include "TimelineTestSupport.h"

#include <logic/State/ClipMemory.h>
#include <logic/State/Controller.h>

#include <interface/Media/File.h>
#include <interface/Overlay/Preset.h>
#include <interface/StaticPreview/ImageObject.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>
#include <util/KUndoStack.h>

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <deque>
#include <functional>
#include <set>
#include <string>

namespace {

using namespace StateTests;
using namespace TimelineTests;

// What clips and files point to, made before the timeline and gone after it.
struct Pointees {
    Pointees() {
        QImage pixels(16, 9, QImage::Format_ARGB32);
        pixels.fill(qRgb(200, 40, 90));
        pixels.setPixel(3, 2, qRgb(10, 220, 30));
        picture.image = new Types::Image(pixels);
    }

    StaticPreview::ImageObject picture;
    std::deque<Types::String> paths;
};

class UndoMemoryTest : public testing::Test, public Pointees, public FollowedTimeline {
public:

    const State::ClipMemory& memory() const { return controller.clipMemory(); }

    // A main clip after the others with a media file of its own, added as
    // one step.
    const Timeline::Clip* addClipWithFile(const QString& path) {
        paths.emplace_back(path);
        auto* file = new Media::File;
        file->path = &paths.back();
        file->length = 60000;
        const ClipShape shape = mainClip('X', 7000, 1000);
        Timeline::Clip* added = makeClip(shape);
        added->file = file;
        requester.edit(timeline, [&](Timeline::Object& w) { w.clips[added] = timingOf(shape); });
        turn();
        return added;
    }

    // The clips that are not among the ones placed first.
    std::set<const Timeline::Clip*> others() const {
        std::set<const Timeline::Clip*> found;
        for (const auto& entry : std::as_const(timeline->clips))
            found.insert(entry.first);
        for (const auto& entry : clips)
            found.erase(entry.second);
        return found;
    }

    // The clip on the titles track; null when there is none.
    const Timeline::Clip* title() const {
        for (const auto& [candidate, timing] : std::as_const(timeline->clips))
            if (timing.track == TrackTypes::Titles)
                return candidate;
        return nullptr;
    }

};

TEST_F(UndoMemoryTest, ALongSessionKeepsOnlyWhatItsHistoryHolds) {
    const std::string start = describe(timeline);
    // Two steps that stay in the history throughout: B leaves, A changes.
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(clip('B')); });
    turn();
    requester.changeClip(clip('A'), [](Timeline::Clip& c) { c.volume = 20; });
    turn();
    const std::string based = describe(timeline);

    // Each round: a clip with a file of its own comes, changes and goes,
    // and the three steps are undone; the next round's first step drops
    // them from the history.
    const auto session = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const Timeline::Clip* added = addClipWithFile(QStringLiteral("take %1.mp4").arg(i));
            requester.changeClip(added, [](Timeline::Clip& c) { c.volume = 70; });
            turn();
            requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(added); });
            turn();
            for (int step = 0; step < 3; ++step)
                states.undo(timeline);
        }
    };
    session(0, 5);
    ASSERT_EQ(describe(timeline), based);
    ASSERT_EQ(controller.undoStack(timeline)->count(), 2);
    const std::size_t clipRecords = memory().clipRecords();
    const std::size_t fileRecords = memory().fileRecords();
    const long long bytes = memory().archivedBytes();
    // The clips placed first and the last round's clip, with its file.
    EXPECT_LE(clipRecords, clips.size() + 1);
    EXPECT_EQ(fileRecords, 1u);

    session(5, 60);
    EXPECT_EQ(describe(timeline), based);
    EXPECT_EQ(memory().clipRecords(), clipRecords);
    EXPECT_EQ(memory().fileRecords(), fileRecords);
    // Object ids and paths of later rounds take a few more digits.
    EXPECT_NEAR(double(memory().archivedBytes()), double(bytes), double(bytes) / 20);
    EXPECT_EQ(files.held(), 0u) << "the files of the rounds' clips are gone";

    // What the history holds comes back: B from its archive, A's volume.
    states.undo(timeline);
    states.undo(timeline);
    EXPECT_EQ(describe(timeline), start);
    states.redo(timeline);
    states.redo(timeline);
    EXPECT_EQ(describe(timeline), based);
}

TEST_F(UndoMemoryTest, AClipComesBackWithItsFileAfterRoundsOfUndoAndRedo) {
    const Timeline::Clip* added = addClipWithFile(QStringLiteral("kept.mp4"));
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(added); });
    turn();
    for (int round = 0; round < 3; ++round) {
        states.undo(timeline);
        ASSERT_EQ(others().size(), 1u) << "round " << round;
        const Timeline::Clip* back = *others().begin();
        ASSERT_NE(back->file, nullptr);
        ASSERT_NE(back->file->path, nullptr);
        EXPECT_EQ(QString(*back->file->path), QStringLiteral("kept.mp4"));
        states.redo(timeline);
        EXPECT_TRUE(others().empty());
    }
    EXPECT_EQ(memory().fileRecords(), 1u);
}

TEST_F(UndoMemoryTest, TheClipboardKeepsACopiedClipThatNoStepHolds) {
    states.startTransaction(timeline);
    const Timeline::Clip* added = addClipWithFile(QStringLiteral("copied.mp4"));
    requester.select(timeline->selection, {added});
    states.copy(timeline);
    states.rollbackTransaction(timeline);
    ASSERT_TRUE(others().empty()) << "the rollback took the clip away";
    EXPECT_EQ(memory().fileRecords(), 1u) << "the copied clip's file is kept";

    states.paste(timeline, 7000);
    ASSERT_EQ(others().size(), 1u);
    const Timeline::Clip* pasted = *others().begin();
    ASSERT_NE(pasted->file, nullptr);
    ASSERT_NE(pasted->file->path, nullptr);
    EXPECT_EQ(QString(*pasted->file->path), QStringLiteral("copied.mp4"));

    // A new content lets go of the clip that only the clipboard held.
    const std::size_t records = memory().clipRecords();
    requester.select(timeline->selection, {pasted});
    states.copy(timeline);
    EXPECT_EQ(memory().clipRecords(), records - 1);
}

struct EndRow {
    const char* name;
    std::function<void(UndoMemoryTest&)> end;
};

class UndoMemoryEndTest : public UndoMemoryTest, public testing::WithParamInterface<EndRow> {};

TEST_P(UndoMemoryEndTest, NothingIsKeptOnceNothingCanNeedIt) {
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(clip('B')); });
    turn();
    const Timeline::Clip* added = addClipWithFile(QStringLiteral("end.mp4"));
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(added); });
    turn();
    requester.changeClip(clip('A'), [](Timeline::Clip& c) { c.volume = 20; });
    turn();
    requester.select(timeline->selection, {clip('A')});
    states.copy(timeline);
    ASSERT_GT(memory().clipRecords(), 0u);
    ASSERT_EQ(memory().fileRecords(), 1u);

    GetParam().end(*this);
    EXPECT_EQ(memory().clipRecords(), 0u);
    EXPECT_EQ(memory().fileRecords(), 0u);
    EXPECT_EQ(memory().archivedBytes(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, UndoMemoryEndTest,
    testing::Values(EndRow{"TimelineRemoved", [](UndoMemoryTest& t) { t.requester.remove(t.timeline); }},
                    EndRow{"NewProject",
                           [](UndoMemoryTest& t) {
                               t.states.prepare(t.timeline);
                               t.states.ready(t.timeline);
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// A new project's clearing of the timeline is no step of the old history:
// the clips it drops, those that steps held included, are not archived.
TEST_F(UndoMemoryTest, ANewProjectArchivesNoneOfTheClipsItDrops) {
    requester.changeClip(clip('A'), [](Timeline::Clip& c) { c.volume = 20; });
    turn();
    ASSERT_FALSE(timeline->clips.empty());
    ASSERT_EQ(memory().archivedBytes(), 0);
    states.prepare(timeline);
    EXPECT_TRUE(timeline->clips.empty());
    EXPECT_EQ(memory().archivedBytes(), 0);
    EXPECT_EQ(memory().clipRecords(), 0u);
    states.ready(timeline);
    EXPECT_EQ(memory().clipRecords(), 0u);
}

TEST_F(UndoMemoryTest, ATitleKeepsItsPictureThroughUndoAndRedo) {
    const auto presetOf = [](const char* script) {
        auto* preset = new Overlay::Preset;
        preset->type = 1;
        preset->scriptId = script;
        return preset;
    };
    requester.changeClip(clip('T'), [&](Timeline::Clip& c) {
        c.preview = &picture;
        c.overlay = presetOf("rise");
    });
    turn();
    requester.changeClip(clip('T'), [&](Timeline::Clip& c) { c.overlay = presetOf("fall"); });
    turn();
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(clip('T')); });
    turn();
    ASSERT_EQ(title(), nullptr);

    // The title's picture and preset as they are now.
    const auto expectTitle = [&](const char* script, const std::string& row) {
        const Timeline::Clip* shown = title();
        ASSERT_NE(shown, nullptr) << row;
        ASSERT_NE(shown->overlay, nullptr) << row;
        EXPECT_EQ(shown->overlay->scriptId, script) << row;
        const auto* preview = dynamic_cast<const StaticPreview::ImageObject*>(shown->preview);
        ASSERT_NE(preview, nullptr) << row;
        ASSERT_NE(preview->image, nullptr) << row;
        EXPECT_EQ(preview->image->size(), picture.image->size()) << row;
        EXPECT_EQ(preview->image->pixel(3, 2), picture.image->pixel(3, 2)) << row;
        EXPECT_EQ(preview->image->pixel(0, 0), picture.image->pixel(0, 0)) << row;
    };
    states.undo(timeline);
    expectTitle("fall", "brought back");
    states.undo(timeline);
    expectTitle("rise", "first preset");
    states.redo(timeline);
    expectTitle("fall", "second preset again");
    states.redo(timeline);
    EXPECT_EQ(title(), nullptr);
    states.undo(timeline);
    expectTitle("fall", "brought back again");
    states.undo(timeline);
    states.undo(timeline);
    const Timeline::Clip* first = title();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->overlay, nullptr) << "the title had no preset before";
}

// A pasted clip shows a picture of its own: the one the paste read goes
// once the timeline has made its copy, the copied clip's stays with it.
TEST_F(UndoMemoryTest, APastedTitleShowsACopyOfItsPicture) {
    requester.changeClip(clip('T'), [&](Timeline::Clip& c) { c.preview = &picture; });
    turn();
    requester.select(timeline->selection, {clip('T')});
    states.copy(timeline);
    states.paste(timeline, 9000);
    turn();
    std::vector<const Timeline::Clip*> titles;
    for (const auto& [candidate, timing] : std::as_const(timeline->clips))
        if (timing.track == TrackTypes::Titles)
            titles.push_back(candidate);
    ASSERT_EQ(titles.size(), 2u);
    const Timeline::Clip* pasted = titles[0] == clip('T') ? titles[1] : titles[0];
    for (const Timeline::Clip* shown : {clip('T'), pasted}) {
        const auto* preview = dynamic_cast<const StaticPreview::ImageObject*>(shown->preview);
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview->image, nullptr);
        EXPECT_EQ(preview->image->size(), picture.image->size());
        EXPECT_EQ(preview->image->pixel(3, 2), picture.image->pixel(3, 2));
    }
    EXPECT_NE(pasted->preview, clip('T')->preview);
}

}  // namespace
