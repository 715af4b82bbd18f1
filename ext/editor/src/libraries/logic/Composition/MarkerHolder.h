#pragma once

#include <logic/Composition/BaseController.h>

#include <memory>

namespace Composition {

// Makes one default marker and has the marker controller own it: the
// constructor asks for its add and follows it; the destructor asks for its
// removal while it still follows it, and then deletes it. Acts for the
// controller that makes it.
class BaseController::MarkerHolder : public MarkerView {
public:
    explicit MarkerHolder(const PubSub::Agent& controller);
    ~MarkerHolder() override;

    // Asks the marker's owner to make `composition` its parent, keeping
    // position and user; the owner bounds the position on the way.
    void useComposition(const Composition::Object* composition);

    const Composition::Marker* marker() const { return marker_.get(); }

private:
    std::unique_ptr<Composition::Marker> marker_;
};

}  // namespace Composition
