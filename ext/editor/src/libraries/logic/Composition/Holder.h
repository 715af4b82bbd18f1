#pragma once

#include <logic/Composition/BaseController.h>

#include <memory>

namespace Composition {

// Owns one default object of T for its whole life: the constructor makes it
// and adds it as owner (announcing Added), the destructor removes it as
// owner (announcing Removed) while it still holds it, and then deletes it.
// Acts for the controller that makes it.
template <class T>
class BaseController::Holder : public Message::View<T> {
public:
    explicit Holder(const PubSub::Agent& controller) : PubSub::Agent(controller), object_(new T) {
        this->doAdd(object_.get(), true);
    }
    ~Holder() override {
        if (this->objects.count(object_.get()))
            this->doRemove(object_.get());
    }

    T* object() const { return object_.get(); }

private:
    std::unique_ptr<T> object_;
};

}  // namespace Composition
