#pragma once

// The real controllers a tool panel works with, over a timeline made from
// generated media: a video file (its video clip on the main track and its
// sound on the linked-audio track) and a tone on the main audio track.

#include "CompositionChainSupport.h"
#include "TimelineTestSupport.h"

#include <logic/Editor/Controller.h>
#include <logic/State/Controller.h>

#include <interface/Message/View.h>
#include <interface/State/Object.h>
#include <interface/State/View.h>
#include <interface/Types/String.h>

#include <QtCore/QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace ToolTests {

using Clips = std::set<const Timeline::Clip*>;

class Bench {
public:
    Bench();
    ~Bench();

    // Sets the timeline's selection as a user does on the timeline.
    void select(const Clips& clips);
    // Adds the fixture's clips to the timeline, on the tracks the owner
    // chooses or on `track`; true once they are placed and composed.
    bool drop(const std::string& fixture, std::size_t clipsAfter, TrackTypes::TrackType track = TrackTypes::None);
    // The same for a file given by its path; the clip added, or null.
    const Timeline::Clip* dropFile(const std::string& path, std::size_t clipsAfter,
                                   TrackTypes::TrackType track = TrackTypes::None);
    // Pushes what was recorded as one undo step; the number of steps.
    int undoSteps();
    void undo();
    void changeClip(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& edit);
    // Lets the effects catalogue's stand-in answer for effects of the id.
    void knowEffect(const std::string& id);
    // Puts the program's own effects catalogue (the engine settings of every
    // effect kind, the split and order of effect lists and the default
    // picture-in-picture of overlay clips) in place of the stand-in's
    // answers, so the composed frames show the clips' effects.
    void useProgramEffects();

    QTemporaryDir dir;
    CompositionTest::Chain chain{Composition::Controller::Providers::Own};
    Timeline::Controller timelines;
    State::Controller projects{false, QStringLiteral("rmpj"), dir.path()};
    Editor::Controller editors;
    TimelineTests::Requester requester;
    const Timeline::Object* timeline = nullptr;
    const Timeline::Clip* video = nullptr;
    const Timeline::Clip* linkedAudio = nullptr;
    const Timeline::Clip* audio = nullptr;

private:
    struct ProgramEffects;

    struct States : State::View<Timeline::Object> {
        States() : PubSub::Agent("States") {}
        using Message::View<State::Object<Timeline::Object>>::doAdd;
        using Message::View<State::Object<Timeline::Object>>::doRemove;
    };

    std::deque<Types::String> paths_;
    std::unique_ptr<ProgramEffects> programEffects_;
    State::Object<Timeline::Object> state_;
    States states_;
};

}  // namespace ToolTests
