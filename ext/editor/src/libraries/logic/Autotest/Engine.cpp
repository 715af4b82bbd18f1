#include <logic/Autotest/Engine.h>

#include <glog/logging.h>

namespace Autotest {

namespace {

std::list<ActionType> actionsOf(TestType type) {
    switch (type) {
    case TestType::ExportTimeMeasure:
        return {ActionType::OpenProject, ActionType::SetExportSettings, ActionType::StartExport};
    case TestType::CheckVideoEffects:
        return {ActionType::CheckVideoEffects};
    case TestType::CheckTransitions:
        return {ActionType::CheckTransitions};
    case TestType::OpenFiles:
        return {ActionType::OpenFiles};
    }
    return {};
}

void copyText(Types::String& copy, const Types::String*& text) {
    copy = text ? *text : Types::String();
    text = &copy;
}

}  // namespace

Controller::Engine::Engine(Controller* controller, Object* object)
    : PubSub::Agent("Autotest::Controller::Engine"),
      scheduler_(this, &Engine::scheduledProcess, 0),
      object_(object),
      controller_(controller) {
    doAdd(object_, true);
    subscribe(object_);
    processTypeChange(object_);
    processStrings(object_);
    scheduler_.schedule();
}

Controller::Engine::~Engine() {
    unsubscribe(object_);
    doRemove(object_);
    delete object_;
}

void Controller::Engine::scheduledProcess() {
    while (!actions_.empty()) {
        const ActionType action = actions_.front();
        actions_.pop_front();
        apply(action);
    }
    apply(ActionType::ExitEditor);
    controller_->removeObject(object_);
}

void Controller::Engine::apply(ActionType action) {
    LOG(INFO) << "Self-test action " << static_cast<int>(action);
    change(object_)->currentAction = action;
}

void Controller::Engine::processTypeChange(const Object* object) { actions_ = actionsOf(object->testType); }

void Controller::Engine::processStrings(Object* object) {
    copyText(inputProject_, object->inputProject);
    copyText(outputFile_, object->outputFile);
    copyText(preset_, object->preset);
    copyText(saveCheckPath_, object->saveCheckPath);
}

void Controller::Engine::changeRequested(Object* object, Object* edited) {
    processStrings(edited);
    if (edited->testType != object->testType)
        processTypeChange(edited);
    Details::ObjectViewBase::changeRequested(object, edited);
}

void Controller::Engine::removeRequested(Object* object) { controller_->removeObject(object); }

void Controller::Engine::notify(const ExitRequest&) { actions_.clear(); }

}  // namespace Autotest
