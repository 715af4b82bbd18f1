// Footage of mixed frame rates added in one go through the window's Add
// files dialog, edited as a user edits it and exported through the export
// dialog, then read back: the sound of every clip lasts to its end and
// every flash of the flash-and-beep clips shows within one frame of its
// beep.
#include "MainWindowFixture.h"
#include "WindowExport.h"

#include <view/Workspace/Tool.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>
#include <FlashBeep.h>
#include <MediaFixtures.h>
#include <ModalAnswer.h>

#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QSlider>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace MainWindowTests {
namespace {

// One frame of the default project's 29.97 fps.
constexpr double FRAME = 1001.0 / 30000.0;

struct Footage {
    const char* rate;
    int seconds;
    // As cameras write it: in an MPEG transport stream, whose sound starts
    // before its pictures.
    bool transport = false;
};

std::string footageFile(const Footage& footage) {
    const std::string clip = Korvel::Test::FlashBeepClip(footage.rate, footage.seconds);
    if (!footage.transport)
        return clip;
    const std::string name = std::filesystem::path(clip).stem().string() + ".mts";
    return Korvel::Test::MakeWithFfmpeg(name, {"-i", clip, "-c", "copy", "-f", "mpegts"});
}

class ExportedSyncTest;

struct SyncRow {
    const char* name;
    std::vector<Footage> clips;
    // What the user does to the clips before the export, if anything.
    std::function<void(ExportedSyncTest&)> edit;
    // Flashes (and beeps) in the film.
    std::size_t flashes;
    // The longest the film may be silent: the time between two beeps.
    double longestSilence = 1.0;
};

void PrintTo(const SyncRow& row, std::ostream* out) { *out << row.name; }

std::string listed(const std::vector<double>& times) {
    std::ostringstream text;
    for (const double time : times)
        text << time << ' ';
    return text.str();
}

class ExportedSyncTest : public ExportingWindowFixture, public testing::WithParamInterface<SyncRow> {
public:
    using ExportingWindowFixture::typeSpeed;

    // The video clips in timeline order.
    std::vector<const Timeline::Clip*> videos() const {
        std::vector<std::pair<long long, const Timeline::Clip*>> placed;
        for (const auto& [clip, timing] : timeline()->clips)
            if (clip->type == Timeline::Clip::Video)
                placed.emplace_back(timing.timestamp, clip);
        std::sort(placed.begin(), placed.end());
        std::vector<const Timeline::Clip*> clips;
        for (const auto& entry : placed)
            clips.push_back(entry.second);
        return clips;
    }

    const Timeline::ClipTiming& timing(const Timeline::Clip* clip) const { return timeline()->clips.at(clip); }

    // Splits the clip at `ms` from the timeline's start with the Split action.
    void split(const Timeline::Clip* clip, long long ms) {
        select(clip);
        seek(ms);
        const int before = clipCount();
        child<QAction>("actionSplit")->trigger();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return clipCount() > before; }));
        TestSupport::settle();
    }

    // The clip's speed set with the slow-motion tool's slider, moved by the
    // keyboard to `percent`.
    void slowDown(const Timeline::Clip* clip, int percent) {
        select(clip);
        auto* workspace = child<WorkspaceWidget>("workspaceWidget");
        workspace->toolActions().value(Tool::SlowMotion)->trigger();
        QSlider* speed = nullptr;
        ASSERT_TRUE(TestSupport::pumpUntil([&] {
            speed = workspace->findChild<QSlider*>(QStringLiteral("speed"));
            return speed && speed->isVisible();
        }));
        speed->setFocus();
        while (speed->value() > percent)
            QTest::keyClick(speed, Qt::Key_Left);
        const long long before = timeline()->clips.at(clip).duration;
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->clips.at(clip).duration > before; }));
        TestSupport::settle();
    }

protected:
    // The files chosen together in the Add files dialog; each brings its
    // picture and its sound.
    void addTogether(const QStringList& paths) {
        const int before = clipCount();
        answerFileDialog(fileDialog, paths);
        child<QAction>("actionAddMediaFile")->trigger();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return clipCount() >= before + 2 * paths.size(); }));
    }

    long long timelineEnd() const {
        long long end = 0;
        for (const auto& [clip, timing] : timeline()->clips)
            end = std::max(end, timing.timestamp + timing.duration);
        return end;
    }

    long long length() const {
        const Composition::Object* composition = timeline()->composition;
        return composition && composition->range ? composition->range->to - composition->range->from : 0;
    }
};

TEST_P(ExportedSyncTest, EveryClipSoundsToItsEndAndFlashesWithItsBeep) {
    const SyncRow& row = GetParam();
    QStringList paths;
    int seconds = 0;
    for (const Footage& footage : row.clips) {
        paths << QString::fromStdString(footageFile(footage));
        seconds += footage.seconds;
    }
    addTogether(paths);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return length() >= seconds * 1000 - 100; })) << length();
    if (row.edit) {
        row.edit(*this);
        if (HasFatalFailure())
            return;
        // The composition follows the edit.
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return length() == timelineEnd(); })) << length();
        TestSupport::settle();
    }

    const std::string film = exportFilm(*window, sandbox.makeFolder(QStringLiteral("films")));
    ASSERT_FALSE(film.empty());
    // The clips, without the outro after them.
    const double span = static_cast<double>(length()) / 1000.0;
    const Korvel::Test::SyncReading reading = Korvel::Test::ReadSync(film, span);
    const std::string times = "flashes " + listed(reading.flashes) + "\nbeeps " + listed(reading.beeps);
    EXPECT_EQ(reading.flashes.size(), row.flashes) << times;
    EXPECT_EQ(reading.beeps.size(), row.flashes) << times;
    EXPECT_EQ(reading.lonelyFlashes, 0) << times;
    EXPECT_LT(reading.longestSilence, row.longestSilence) << "the sound stops before the end of the clips\n" << times;
    EXPECT_LE(reading.worstOffset, FRAME) << times;
}

INSTANTIATE_TEST_SUITE_P(
    Films, ExportedSyncTest,
    testing::Values(
        SyncRow{"r5994First", {{"60000/1001", 20}, {"30", 20}, {"25", 20}}, {}, 60},
        SyncRow{"r30Then25", {{"30", 20}, {"25", 20}}, {}, 40},
        SyncRow{"variableRate", {{"vfr", 10}, {"30", 5}}, {}, 15},
        SyncRow{"cameraTransportStreams", {{"25", 4, true}, {"30", 3}, {"25", 3, true}}, {}, 10},
        // Split inside a frame: the second part starts between two frames.
        SyncRow{"split", {{"30", 8}, {"25", 4}},
                [](ExportedSyncTest& test) {
                    test.split(test.videos().front(), 4517);
                    EXPECT_EQ(test.timing(test.videos()[1]).sourcePosition, 4517);
                },
                12},
        SyncRow{"halfSpeed", {{"30", 6}, {"25", 3}},
                [](ExportedSyncTest& test) { test.typeSpeed(test.videos().front(), "0.50"); }, 9, 2.0},
        SyncRow{"doubleSpeed", {{"30", 12}, {"25", 3}},
                [](ExportedSyncTest& test) { test.typeSpeed(test.videos().front(), "2.00"); }, 15},
        SyncRow{"slowMotion", {{"25", 4}, {"30", 3}},
                [](ExportedSyncTest& test) { test.slowDown(test.videos().front(), 35); }, 7, 1.0 / 0.35}),
    [](const testing::TestParamInfo<SyncRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MainWindowTests
