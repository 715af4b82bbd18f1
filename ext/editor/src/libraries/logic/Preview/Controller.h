#pragma once

#include <interface/Preview/View.h>

#include <map>

namespace Preview {

template <class T>
struct EngineOf;

// Gives every new preview of items of kind T an engine of its own, which
// owns the preview from then on, builds its composition and answers its
// change and remove requests. One per kind, for the whole run.
template <class T>
class Controller : public View<T> {
public:
    using Engine = typename EngineOf<T>::Type;

    Controller();
    // Deletes the engines still held, which removes their previews.
    ~Controller() override;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // Each preview held to its engine.
    const std::map<const Object<T>*, Engine*>& engines() const { return engines_; }
    // The engine of `preview` is going: it is no longer held.
    void release(const Object<T>* preview) { engines_.erase(preview); }

protected:
    void addRequested(Object<T>* preview) override;
    // The engines own the previews and answer these.
    void changeRequested(Object<T>* preview, Object<T>* wanted) override {}
    void removeRequested(Object<T>* preview) override {}

private:
    std::map<const Object<T>*, Engine*> engines_;
};

}  // namespace Preview
