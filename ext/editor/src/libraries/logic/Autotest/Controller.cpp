#include <logic/Autotest/Controller.h>

#include <logic/Autotest/Engine.h>

namespace Autotest {

Controller::Controller() : PubSub::Agent("Autotest::Controller") { owner.adder.subscribeAll(typeName()); }

Controller::~Controller() {
    // A run cut short still removes its description, which writes its report.
    while (!engines_.empty())
        removeObject(engines_.begin()->first);
}

void Controller::addRequested(Object* object) {
    engines_[object] = new Engine(this, object);
    observe(object);
}

void Controller::removeObject(const Object* object) {
    forget(object);
    const auto entry = engines_.find(object);
    if (entry == engines_.end())
        return;
    Engine* engine = entry->second;
    engines_.erase(entry);
    delete engine;
}

}  // namespace Autotest
