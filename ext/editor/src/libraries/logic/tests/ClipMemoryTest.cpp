// The clip memory of the change recording: clips and media files that left
// their timeline come back under their old ids, and records go once
// nothing can bring them back.
#include <logic/State/ClipHolds.h>
#include <logic/State/ClipMemory.h>

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TEST(ClipMemoryTest, AClipComesBackUnderItsIdAsANewObject) {
    State::ClipMemory memory;
    Timeline::Clip first;
    Timeline::Clip second;
    first.volume = 33;
    const long long id = memory.idOf(&first);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(memory.idOf(&second), 2);
    EXPECT_EQ(memory.idOf(&first), id);
    EXPECT_EQ(memory.raiseClip(id, nullptr), nullptr) << "a live clip is not raised";

    const State::ClipHolds holds(memory, {id});
    memory.slaughterClip(&first);
    EXPECT_EQ(memory.clipOf(id), nullptr);
    EXPECT_GT(memory.archivedBytes(), 0);
    std::unique_ptr<Timeline::Clip> back(memory.raiseClip(id, nullptr));
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back.get(), &first);
    EXPECT_EQ(back->volume, 33);
    EXPECT_EQ(memory.clipOf(id), back.get());
    EXPECT_EQ(memory.idOf(back.get()), id);
    EXPECT_EQ(memory.archivedBytes(), 0);
}

struct HoldRow {
    const char* name;
    // Acts on the clip, whose id is 1.
    std::function<void(State::ClipMemory&, const Timeline::Clip*)> steps;
    std::size_t records;
    bool raisable;
};

class ClipHoldTest : public testing::TestWithParam<HoldRow> {};

TEST_P(ClipHoldTest, ARecordLivesWhileItsClipIsLiveOrHeld) {
    State::ClipMemory memory;
    Timeline::Clip clip;
    GetParam().steps(memory, &clip);
    EXPECT_EQ(memory.clipRecords(), GetParam().records);
    std::unique_ptr<Timeline::Clip> back(memory.raiseClip(1, nullptr));
    EXPECT_EQ(back != nullptr, GetParam().raisable);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, ClipHoldTest,
    testing::Values(
        HoldRow{"UnheldLeavingIsForgotten",
                [](State::ClipMemory& m, const Timeline::Clip* c) {
                    m.idOf(c);
                    m.slaughterClip(c);
                },
                0, false},
        HoldRow{"NeverNamedLeavingIsLeftAlone", [](State::ClipMemory& m, const Timeline::Clip* c) { m.slaughterClip(c); },
                0, false},
        HoldRow{"HeldLeavingIsKept",
                [](State::ClipMemory& m, const Timeline::Clip* c) {
                    m.holdClip(m.idOf(c));
                    m.slaughterClip(c);
                },
                1, true},
        HoldRow{"KeptUntilTheLastHolderLetsGo",
                [](State::ClipMemory& m, const Timeline::Clip* c) {
                    const long long id = m.idOf(c);
                    m.holdClip(id);
                    m.holdClip(id);
                    m.slaughterClip(c);
                    m.releaseClip(id);
                },
                1, true},
        HoldRow{"ArchivedAndLetGoIsForgotten",
                [](State::ClipMemory& m, const Timeline::Clip* c) {
                    const long long id = m.idOf(c);
                    m.holdClip(id);
                    m.slaughterClip(c);
                    m.releaseClip(id);
                },
                0, false},
        HoldRow{"LiveAndLetGoStays",
                [](State::ClipMemory& m, const Timeline::Clip* c) {
                    const long long id = m.idOf(c);
                    m.holdClip(id);
                    m.releaseClip(id);
                    EXPECT_EQ(m.clipOf(id), c);
                },
                1, false},
        HoldRow{"LetGoWhileLiveThenLeavingIsForgotten",
                [](State::ClipMemory& m, const Timeline::Clip* c) {
                    const long long id = m.idOf(c);
                    m.holdClip(id);
                    m.releaseClip(id);
                    m.slaughterClip(c);
                },
                0, false},
        HoldRow{"HoldsMovedToANewHolderStay",
                [](State::ClipMemory& m, const Timeline::Clip* c) {
                    State::ClipHolds holds(m, {m.idOf(c)});
                    m.slaughterClip(c);
                    State::ClipHolds taker;
                    taker = std::move(holds);
                    // The moved-from holder lets go of nothing.
                    holds = State::ClipHolds();
                    EXPECT_EQ(m.clipRecords(), 1u);
                },
                0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipMemoryTest, ForgettingALiveClipDropsItsPointer) {
    State::ClipMemory memory;
    Timeline::Clip clip;
    const long long id = memory.idOf(&clip);
    memory.forgetClip(id);
    EXPECT_EQ(memory.clipOf(id), nullptr);
    EXPECT_EQ(memory.clipRecords(), 0u);
    EXPECT_EQ(memory.idOf(&clip), id + 1) << "ids are never reused";
}

TEST(ClipMemoryTest, AMediaFileComesBackOnceForItsClipsAndGoesWithTheLastOfThem) {
    State::ClipMemory memory;
    const Types::String path(QStringLiteral("holiday.mp4"));
    Media::File file;
    file.path = &path;
    file.length = 12000;
    Timeline::Clip first;
    Timeline::Clip second;
    first.file = &file;
    second.file = &file;
    const long long firstId = memory.idOf(&first);
    const long long secondId = memory.idOf(&second);
    State::ClipHolds firstHold(memory, {firstId});
    State::ClipHolds secondHold(memory, {secondId});

    memory.slaughterClip(&first);
    EXPECT_EQ(memory.fileRecords(), 1u) << "the archived clip names the file";
    EXPECT_EQ(memory.fileOf(firstId), &file) << "the file still lives";
    memory.slaughterClip(&second);
    memory.slaughterFile(&file);
    EXPECT_EQ(memory.fileRecords(), 1u);

    std::unique_ptr<Timeline::Clip> firstBack(memory.raiseClip(firstId, nullptr));
    std::unique_ptr<Timeline::Clip> secondBack(memory.raiseClip(secondId, nullptr));
    ASSERT_NE(firstBack, nullptr);
    ASSERT_NE(secondBack, nullptr);
    std::unique_ptr<const Media::File> fileBack(firstBack->file);
    ASSERT_NE(fileBack, nullptr);
    EXPECT_NE(fileBack.get(), &file);
    EXPECT_EQ(secondBack->file, fileBack.get()) << "one file for both clips";
    ASSERT_NE(fileBack->path, nullptr);
    EXPECT_EQ(QString(*fileBack->path), QString(path));
    EXPECT_EQ(fileBack->length, 12000);

    // Both leave again; the file goes with the last clip record that names it.
    memory.slaughterClip(firstBack.get());
    memory.slaughterClip(secondBack.get());
    memory.slaughterFile(fileBack.get());
    firstHold = State::ClipHolds();
    EXPECT_EQ(memory.clipRecords(), 1u);
    EXPECT_EQ(memory.fileRecords(), 1u) << "the file is kept while an archived clip names it";
    secondHold = State::ClipHolds();
    EXPECT_EQ(memory.clipRecords(), 0u);
    EXPECT_EQ(memory.fileRecords(), 0u);
    EXPECT_EQ(memory.archivedBytes(), 0);
}

}  // namespace
