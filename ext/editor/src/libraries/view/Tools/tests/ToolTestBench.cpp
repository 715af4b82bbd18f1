#include "ToolTestBench.h"

#include <logic/Effect/SettingsFactory.h>

#include <interface/Effect/Helper.h>
#include <interface/Media/File.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Messages.h>
#include <util/KUndoStack.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

namespace ToolTests {

struct Bench::ProgramEffects {
    Effect::SettingsFactory settings{QString(), QString()};
    Effect::Helper lists;
};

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
    return dropFile(Korvel::Test::Fixture(fixture), clipsAfter, track) != nullptr;
}

const Timeline::Clip* Bench::dropFile(const std::string& path, std::size_t clipsAfter, TrackTypes::TrackType track) {
    std::set<const Timeline::Clip*> before;
    for (const auto& entry : timeline->clips)
        before.insert(entry.first);
    paths_.emplace_back(QString::fromStdString(path));
    Timeline::FileAddRequest request(timeline);
    request.path = &paths_.back();
    request.position = -1;
    request.track = track;
    PubSub::publish(request);
    const bool placed = TestSupport::pumpUntil([&] {
        if (timeline->clips.size() != clipsAfter || !timeline->composition)
            return false;
        for (const auto& entry : timeline->clips)
            if (!entry.first->file || !entry.first->file->composition)
                return false;
        return true;
    });
    if (!placed)
        return nullptr;
    for (const auto& entry : timeline->clips)
        if (!before.count(entry.first) && (track == TrackTypes::None || entry.second.track == track))
            return entry.first;
    return nullptr;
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

void Bench::useProgramEffects() {
    chain.catalogue.answers = false;
    programEffects_ = std::make_unique<ProgramEffects>();
}

}  // namespace ToolTests
