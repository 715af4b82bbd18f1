#pragma once

// The program's model side for the slideshow tests: the media chain, the
// task queue, the timeline controller with a project timeline, the beat
// detection controller, the transitions collection filled by the catalogue,
// the slideshow controller, a taker of progress windows, and a wizard-like
// client that edits one slideshow object.

#include "CompositionChainSupport.h"
#include "TimelineTestSupport.h"

#include <logic/BeatDetection/Controller.h>
#include <logic/EditorCollection/Controller.h>
#include <logic/Slideshow/Controller.h>
#include <logic/Transition/Registrator.h>

#include <interface/EditorCollection/Container.h>
#include <interface/EditorCollection/View.h>
#include <interface/Report/Progress.h>
#include <interface/Report/Reporter.h>
#include <interface/Slideshow/Audio.h>
#include <interface/Slideshow/Object.h>
#include <interface/Slideshow/Slide.h>
#include <interface/Slideshow/View.h>
#include <interface/Types/String.h>

#include <EventLoop.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace SlideshowTests {

// Takes every progress report as the progress window's owner does, notes
// each state it is given, and lets a test cancel one.
class ProgressOwner : public Report::Reporter {
public:
    ProgressOwner();
    void progressChanged(const Report::Progress* progress, const Report::Progress* before,
                         const Report::Progress* after) override;
    using Report::Reporter::progressChanged;
    void cancel(const Report::Progress* progress) { change(progress)->isCanceled = true; }
    std::vector<const Report::Progress*> held() const;

    struct Shown {
        QString title;
        QString label;
        int total;
        int passed;
    };
    std::vector<Shown> shown;
    // Called at each change; may cancel.
    std::function<void(const Report::Progress*)> onChange;
};

// Edits one slideshow object as the wizard does: asks for it, sends add
// requests for files and change requests of copies.
class Client : public Slideshow::View {
public:
    Client();
    ~Client() override;
    const Slideshow::Object* object() const { return object_; }
    void addSlides(const std::vector<std::string>& paths, int position = -1);
    void addAudios(const std::vector<std::string>& paths, int position = -1);
    void edit(const std::function<void(Slideshow::Object&)>& edit);
    void editSlide(const Slideshow::Slide* slide, const std::function<void(Slideshow::Slide&)>& edit);
    void editAudio(const Slideshow::Audio* audio, const std::function<void(Slideshow::Audio&)>& edit);
    // Waits until every slide and track has opened or failed, and every
    // slide that opened has a preview.
    bool settled() const;

private:
    Slideshow::Object* object_ = nullptr;
    std::deque<Types::String> paths_;
};

// Generated media of the slideshow tests.
std::string photo(int width, int height, const std::string& colour);
// "large.jpg" with EXIF orientation 6.
std::string turnedJpeg();
// Clicks every 500 ms, every fourth one (each 2 s from 0) louder; stereo
// 16-bit, `seconds` long.
std::string clickTrack(int seconds);
// Clicks of one strength every 500 ms from 0, `seconds` long.
std::string evenClickTrack(int seconds);
// A steady 220 Hz tone of `seconds`.
std::string steadyTone(int seconds);
// A quiet track of `ms` milliseconds.
std::string silence(int ms);

// The transitions collection as the program's collection pages make it:
// a container asked of the collection owner, which the catalogue fills.
class TransitionShelf : public EditorCollection::View<Transition::Object> {
public:
    TransitionShelf();
    ~TransitionShelf() override;

private:
    EditorCollection::Container<Transition::Object>* container_;
};

// Everything that a build needs, in construction order.
class Stack {
public:
    // With Own, the compositions make their output streams, so that a
    // written slideshow can be played.
    explicit Stack(Composition::Controller::Providers providers = Composition::Controller::Providers::None);
    ~Stack();
    const Timeline::Object* timeline() const { return timeline_; }

    CompositionTest::Chain chain;
    Timeline::Controller timelines;
    TimelineTests::Requester requester;
    TimelineTests::PipCatalogue pip;
    TimelineTests::Journal journal;
    BeatDetection::Controller beats{2000};
    EditorCollection::Controller<Transition::Object> transitions;
    TransitionShelf shelf;
    Transition::Registrator registrator;
    ProgressOwner progress;
    Slideshow::Controller slideshows;

private:
    const Timeline::Object* timeline_ = nullptr;
};

}  // namespace SlideshowTests
