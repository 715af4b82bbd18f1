#pragma once

// What the dialog tests share: the transitions collection filled by the
// real catalogue through the collection controller, a project timeline over
// the real timeline and project state controllers, the usage events the
// dialogs publish, and running a modal dialog while a test works it.

#include "StateTestSupport.h"
#include "TimelineTestSupport.h"

#include <logic/EditorCollection/Controller.h>
#include <logic/State/Controller.h>
#include <logic/Timeline/Controller.h>
#include <logic/Transition/Registrator.h>

#include <interface/EditorCollection/View.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/Messages.h>
#include <interface/State/Object.h>
#include <interface/Transition/Object.h>

#include <QtCore/QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace DialogTests {

// Takes a container of one collection from the collection controller, as a
// collection scene does, and gives it back when it goes.
class CollectionScene : public EditorCollection::View<Transition::Object> {
public:
    explicit CollectionScene(const std::string& collectionId);
    ~CollectionScene() override;

    EditorCollection::Container<Transition::Object>* container;
};

// The "Transitions" collection with the catalogue's presets registered, or
// left empty.
class TransitionCollection {
public:
    explicit TransitionCollection(bool registered = true);

    // The items in collection order.
    std::deque<const Transition::Object*> items() const;
    // The first item of the preset tag.
    const Transition::Object* preset(const std::string& tag) const;

    EditorCollection::Controller<Transition::Object> controller;
    CollectionScene scene;
    Transition::Registrator registrator;
};

// A project timeline made of the shapes, followed by the project state
// controller. Clips are named by their shape's id.
class Project {
public:
    // `adjust` may change the timeline's own fields before its owner takes it.
    explicit Project(const std::vector<TimelineTests::ClipShape>& shapes,
                     const std::function<void(Timeline::Object&)>& adjust = {});
    ~Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    const Timeline::Clip* clip(char id) const { return clips.at(id); }
    const Timeline::ClipTiming& timing(char id) const;
    long long half(char id) const { return timing(id).transitionHalf; }
    // Puts a copy of the preset on the clip through the timeline's owner.
    void addTransition(char id, const Transition::Object* preset, long long half);
    // The undo steps recorded so far; what waits for the event loop counts.
    int undoSteps();
    void undo();
    // The timeline's archive, object ids numbered in order of appearance.
    std::string archive() const;

    QTemporaryDir dir;
    Timeline::Controller timelines;
    State::Controller projects{false, QStringLiteral("rmpj"), dir.path()};
    TimelineTests::Requester requester;
    StateTests::StateRequester states;
    State::Object<Timeline::Object> state;
    Timeline::Object* timeline = nullptr;
    TimelineTests::Clips clips;
};

// The usage events of the dialogs, in order.
class UsageEvents : public PubSub::Subscriber<Statistics::WidgetInteractionNotification,
                                              Statistics::TransitionInspectorDone> {
public:
    UsageEvents();
    void notify(const Statistics::WidgetInteractionNotification& message) override;
    void notify(const Statistics::TransitionInspectorDone& message) override;

    std::vector<std::string> events;
    struct Done {
        long long duration;
        bool allClips;
        Transition::OverlapStrategy strategy;
    };
    std::vector<Done> done;
};

// Runs `open`, which shows `dialog` modally and returns when it closes, and
// `act` once the dialog is shown; `act` is to end the dialog. A dialog that
// `act` leaves open is rejected, and the test fails.
void whileOpen(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& act);

// Processes events until `done` holds, at most 5 s, then what that left
// due (as a user's next action comes later); whether it held.
bool waitFor(const std::function<bool()>& done);

// The named child, failing the test when there is none.
template <class W>
W* child(const QWidget& parent, const char* name);

// Clicks the named child, or the widget, as a user does.
void click(const QWidget& parent, const char* name);
void clickOn(QWidget* widget);

}  // namespace DialogTests

#include "DialogTestSupport.inl"
