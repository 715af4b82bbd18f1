#pragma once

#include "logic/Preview/Controller.h"

#include <utility>

namespace Preview {

template <class T>
Controller<T>::Controller() : PubSub::Agent("PreviewController") {
    this->owner.adder.subscribeAll(this->typeName());
}

template <class T>
Controller<T>::~Controller() {
    for (const auto& entry : std::exchange(engines_, {}))
        delete entry.second;
}

template <class T>
void Controller<T>::addRequested(Object<T>* preview) {
    if (!preview || engines_.count(preview))
        return;
    auto* engine = new Engine(*this);
    engines_[preview] = engine;
    engine->init(preview);
}

}  // namespace Preview
