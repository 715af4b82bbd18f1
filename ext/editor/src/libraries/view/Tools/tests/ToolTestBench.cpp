#include "ToolTestBench.h"

#include <interface/Media/File.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Messages.h>
#include <util/KUndoStack.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

namespace ToolTests {

Bench::Bench() {
    auto* made = new Timeline::Object;
    requester.add(made);
    timeline = made;
    state_.target = timeline;
    states_.doAdd(&state_, false);
    if (!drop("h264_aac.mp4", 2) || !drop("tone.wav", 3)) {
        ADD_FAILURE() << "the media did not reach the timeline";
        return;
    }
    for (const auto& [clip, timing] : timeline->clips) {
        if (timing.track == TrackTypes::MainVideo)
            video = clip;
        else if (timing.track == TrackTypes::LinkedAudio)
            linkedAudio = clip;
        else if (timing.track == TrackTypes::MainAudio)
            audio = clip;
    }
    EXPECT_TRUE(video && linkedAudio && audio) << "one clip on each of the three tracks";
    TestSupport::settle();
    projects.commitScheduledCommands();
}

Bench::~Bench() {
    states_.doRemove(&state_);
    requester.remove(timeline);
}

bool Bench::drop(const std::string& fixture, std::size_t clipsAfter, TrackTypes::TrackType track) {
    paths_.emplace_back(QString::fromStdString(Korvel::Test::Fixture(fixture)));
    Timeline::FileAddRequest request(timeline);
    request.path = &paths_.back();
    request.position = -1;
    request.track = track;
    PubSub::publish(request);
    return TestSupport::pumpUntil([&] {
        if (timeline->clips.size() != clipsAfter || !timeline->composition)
            return false;
        for (const auto& entry : timeline->clips)
            if (!entry.first->file || !entry.first->file->composition)
                return false;
        return true;
    });
}

void Bench::select(const Clips& clips) { requester.select(timeline->selection, clips); }

int Bench::undoSteps() {
    projects.commitScheduledCommands();
    return projects.undoStack(timeline)->count();
}

void Bench::undo() {
    projects.commitScheduledCommands();
    states_.undo(timeline);
}

void Bench::changeClip(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& edit) {
    requester.changeClip(clip, edit);
}

void Bench::knowEffect(const std::string& id) {
    chain.catalogue.entries[id] = {[]() -> Korvel::Proc::Settings* { return nullptr; }, "DEFAULT"};
}

}  // namespace ToolTests
