#pragma once

// A consumer of processing-stream objects for tests: asks for stream objects
// over media sources, uses and releases them, and reports availability.

#include <interface/Stream/View.h>

#include <functional>
#include <memory>
#include <vector>

namespace TestSupport {

// Asks for streams of tracks and records the changes it hears.
template <class M, class I>
class StreamHolder : public Stream::View<M, I> {
public:
    using S = Stream::Object<M, I>;

    StreamHolder() : PubSub::Agent("StreamHolder") {}
    ~StreamHolder() override {
        for (const auto& object : objects_)
            if (this->streamIsObserved(object.get()))
                this->doRemove(object.get());
    }

    const S* request(const M* source, bool using_, long long previewTime = 0) {
        objects_.push_back(std::make_unique<S>());
        S* object = objects_.back().get();
        object->source = source;
        object->isUsing = using_;
        object->previewTime = previewTime;
        this->doAdd(object, false);
        return object;
    }
    void use(const S* object, bool value) { this->change(object)->isUsing = value; }
    void moveTo(const S* object, long long previewTime) { this->change(object)->previewTime = previewTime; }
    // One change that both uses the object and moves it.
    void useAt(const S* object, long long previewTime) {
        auto chain = this->change(object);
        chain->isUsing = true;
        chain->previewTime = previewTime;
    }
    // Removes and deletes the object, dropping its stream references.
    void release(const S* object) {
        this->doRemove(object);
        for (auto it = objects_.begin(); it != objects_.end(); ++it)
            if (it->get() == object) {
                objects_.erase(it);
                return;
            }
    }
    // Whether an owner took the object.
    bool taken(const S* object) const { return this->streamIsObserved(object); }

    void isAvailable(const S* object, bool value) override {
        if (onAvailable)
            onAvailable(object, value);
    }
    std::function<void(const S*, bool)> onAvailable;

private:
    std::vector<std::unique_ptr<S>> objects_;
};

}  // namespace TestSupport
