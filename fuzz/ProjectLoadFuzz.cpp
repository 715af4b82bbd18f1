// Loads arbitrary bytes as a project file into a followed timeline, end to
// end: the project state controller starts the load, a window finishes it
// (replacing every missing media path), the load applies or is discarded,
// a stand-in for the media controller owns the media files handed on,
// and the timeline is then emptied and dropped. The controllers and the
// window live through the whole run, as in the program, so whatever an
// input leaves behind in them shows as a leak. Every outcome the loader
// allows (a loaded project, a failed load) is fine; crashes, hangs and
// leaks are not.
#include "FuzzInput.h"

#include <logic/State/Controller.h>
#include <logic/Timeline/Controller.h>

#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Media/View.h>
#include <interface/State/LoadStateView.h>
#include <interface/State/Object.h>
#include <interface/State/View.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>
#include <interface/Types/String.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

#include <cstdint>
#include <cstdlib>
#include <deque>

namespace {

using LoadState = State::LoadState<Timeline::Object>;

// Asks for the timeline and its state, sends the load, and answers the
// load state with a replacement for every missing path.
class Window : public Timeline::View, public State::View<Timeline::Object>,
               public State::LoadStateView<Timeline::Object> {
public:
    Window() : PubSub::Agent("Window") { Message::View<LoadState>::observeAll(); }

    void loadStateAdded(const LoadState* state) override { current = state; }
    void loadStateRemoved(const LoadState*) override { current = nullptr; }

    void finish(const QString& replacement) {
        if (!current)
            return;
        LoadState wanted(*current);
        for (auto& entry : wanted.invalidPath2updatedPath)
            entry.second = &texts.emplace_back(replacement);
        wanted.isFinished = true;
        Message::View<LoadState>::doChange(current, &wanted);
    }

    void addTimeline(Timeline::Object* timeline) { Message::View<Timeline::Object>::doAdd(timeline, false); }
    void removeTimeline(const Timeline::Object* timeline) { Message::View<Timeline::Object>::doRemove(timeline); }
    void follow(State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doAdd(state, false);
    }
    void drop(const State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doRemove(state);
    }

    const LoadState* current = nullptr;
    std::deque<Types::String> texts;
};

// Stands in for the media controller: takes the media files the timeline
// owner hands on and deletes each with its tracks when it is removed.
class FileOwner : public Media::View<Media::File> {
public:
    FileOwner() : PubSub::Agent("FileOwner") { owner.adder.subscribeAll(typeName()); }
    void removeRequested(Media::File* file) override {
        Media::View<Media::File>::removeRequested(file);
        for (const auto* track : file->videoTracks)
            delete track;
        for (const auto* track : file->audioTracks)
            delete track;
        delete file;
    }
};

// The controllers and the window, which no input changes, made once.
struct Harness {
    FileOwner files;
    Timeline::Controller timelines;
    State::Controller controller{false, QStringLiteral("rmpj"), FuzzInput::scratch().path()};
    Window window;
};

Harness& harness() {
    static Harness made;
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzInput::quietApplication(argc, argv);
    harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input = FuzzInput::write(FuzzInput::scratch(), QStringLiteral("input.rmpj"), data, size);
    Window& window = harness().window;
    {
        auto* timeline = new Timeline::Object;
        window.addTimeline(timeline);
        State::Object<Timeline::Object> state;
        state.target = timeline;
        window.follow(&state);

        window.load(timeline, Types::String(input));
        window.finish(input);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window.current)
            std::abort();

        window.drop(&state);
        window.removeTimeline(timeline);
    }
    window.texts.clear();
    // What the controllers scheduled for the timeline runs before the next.
    QCoreApplication::sendPostedEvents();
    return 0;
}
