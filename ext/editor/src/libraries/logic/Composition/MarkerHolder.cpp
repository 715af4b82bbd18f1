#include "logic/Composition/MarkerHolder.h"

namespace Composition {

BaseController::MarkerHolder::MarkerHolder(const PubSub::Agent& controller)
    : PubSub::Agent(controller), marker_(new Composition::Marker) {
    doAdd(marker_.get(), false);
}

BaseController::MarkerHolder::~MarkerHolder() {
    if (objects.count(marker_.get()))
        doRemove(marker_.get());
}

void BaseController::MarkerHolder::useComposition(const Composition::Object* composition) {
    change(marker_.get())->parent = composition;
}

}  // namespace Composition
