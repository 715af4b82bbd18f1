#include "logic/FilmStrip/Controller.h"

#include "logic/FilmStrip/Engine.h"

namespace FilmStrip {

Controller::Controller() : PubSub::Agent("FilmStrip::Controller"), deleter_(this, &Controller::deleteDone, 0) {
    owner.adder.subscribeAll(typeName());
}

Controller::~Controller() {
    for (Engine* engine : engines_)
        delete engine;
}

void Controller::addRequested(FilmStrip::Object* strip) { engines_.insert(new Engine(*this, strip)); }

void Controller::engineDone(Engine* engine) {
    if (engines_.erase(engine)) {
        done_.push_back(engine);
        deleter_.schedule();
    }
}

void Controller::deleteDone() {
    for (Engine* engine : std::exchange(done_, {}))
        delete engine;
}

}  // namespace FilmStrip
