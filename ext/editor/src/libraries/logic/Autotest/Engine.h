#pragma once

#include <logic/Autotest/Controller.h>

#include <interface/Autotest/Details/ObjectViewBase.h>
#include <interface/Autotest/Messages.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Types/String.h>
#include <util/Scheduler.h>

#include <list>

namespace Autotest {

// Performs the actions of one owned description one after another by
// changing its current action, then sets ExitEditor and has the controller
// remove it. An exit request drops the actions still waiting; a change of
// the test type replaces them.
class Controller::Engine : private Details::ObjectViewBase, public PubSub::Subscriber<ExitRequest> {
public:
    Engine(Controller* controller, Object* object);
    ~Engine() override;

    void scheduledProcess();
    void processTypeChange(const Object* object);
    void processStrings(Object* object);

    void changeRequested(Object* object, Object* edited) override;
    void removeRequested(Object* object) override;
    using Details::ObjectViewBase::changeRequested;
    using Details::ObjectViewBase::removeRequested;
    void notify(const ExitRequest& request) override;

    // The actions still to perform, in order.
    const std::list<ActionType>& pending() const { return actions_; }

private:
    void apply(ActionType action);

    Types::String inputProject_;
    Types::String outputFile_;
    Types::String preset_;
    Types::String saveCheckPath_;
    Korvel::Util::Scheduler<Engine> scheduler_;
    std::list<ActionType> actions_;
    Object* object_;
    Controller* controller_;
};

}  // namespace Autotest
