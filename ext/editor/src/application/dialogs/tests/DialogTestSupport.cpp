#include "DialogTestSupport.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/ItemFetcher.h>
#include <interface/Serialize/Cloner.h>
#include <interface/Statistics/Object.h>
#include <interface/Timeline/Messages.h>
#include <util/KUndoStack.h>

#include <EventLoop.h>

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <algorithm>
#include <chrono>

namespace DialogTests {

CollectionScene::CollectionScene(const std::string& collectionId)
    : PubSub::Agent("CollectionScene"), container(new EditorCollection::Container<Transition::Object>) {
    container->collectionId = collectionId;
    doAdd(container, false);
}

CollectionScene::~CollectionScene() {
    if (collectionIsObserved(container))
        doRemove(container);
}

TransitionCollection::TransitionCollection(bool registered) : scene(EditorCollection::CollectionID::TRANSITIONS) {
    if (registered)
        registrator.registerTransitions();
}

std::deque<const Transition::Object*> TransitionCollection::items() const { return scene.container->items; }

const Transition::Object* TransitionCollection::preset(const std::string& tag) const {
    for (const Transition::Object* item : scene.container->items)
        if (item->tag == tag)
            return item;
    ADD_FAILURE() << "no preset " << tag;
    return nullptr;
}

Project::Project(const std::vector<TimelineTests::ClipShape>& shapes,
                 const std::function<void(Timeline::Object&)>& adjust) {
    timeline = new Timeline::Object;
    clips = TimelineTests::place(*timeline, shapes);
    if (adjust)
        adjust(*timeline);
    requester.add(timeline);
    state.target = timeline;
    states.follow(&state);
}

Project::~Project() {
    states.drop(&state);
    requester.remove(timeline);
    TestSupport::settle();
}

const Timeline::ClipTiming& Project::timing(char id) const { return std::as_const(timeline->clips).at(clip(id)); }

void Project::addTransition(char id, const Transition::Object* preset, long long half) {
    Timeline::TransitionAddRequest request(timeline);
    request.clip = clip(id);
    request.transition = Serialize::Cloner().clone(preset);
    request.halfDuration = half;
    PubSub::publish(request);
}

int Project::undoSteps() {
    projects.commitScheduledCommands();
    return projects.undoStack(timeline)->count();
}

void Project::undo() {
    projects.commitScheduledCommands();
    states.undo(timeline);
}

std::string Project::archive() const { return StateTests::archiveOf(timeline); }

UsageEvents::UsageEvents() : PubSub::Agent("Statistics::Controller") { subscribe(Statistics::globalObject()); }

void UsageEvents::notify(const Statistics::WidgetInteractionNotification& message) {
    events.push_back(message.eventName);
}

void UsageEvents::notify(const Statistics::TransitionInspectorDone& message) {
    events.push_back("TRANSITION_SETTINGS_APPLIED");
    done.push_back({message.duration, message.allClips, message.strategy});
}

void whileOpen(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& act) {
    QTimer::singleShot(0, &dialog, [&dialog, &act] {
        if (!waitFor([&dialog] { return dialog.isVisible(); })) {
            ADD_FAILURE() << "the dialog was not shown";
            return;
        }
        // Keyboard focus needs the active window.
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitForWindowActive(&dialog))
            ADD_FAILURE() << "the dialog did not become active";
        act();
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog.reject();
        }
    });
    open();
}

bool waitFor(const std::function<bool()>& done) {
    const bool held = TestSupport::waitUntil(done, std::chrono::seconds(5));
    TestSupport::settle();
    return held;
}

void click(const QWidget& parent, const char* name) {
    if (auto* widget = child<QWidget>(parent, name))
        clickOn(widget);
}

void clickOn(QWidget* widget) {
    // Near the left edge: check and radio boxes take clicks on their box
    // and text only, not on the rest of a wide cell.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
}

}  // namespace DialogTests
