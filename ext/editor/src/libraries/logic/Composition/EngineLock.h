#pragma once

namespace Composition {

// Holds an engine's lock() for a scope: locks at construction and unlocks
// at the end of the scope, or earlier through unlock(), so that a throw
// never leaves the processing threads locked out. E has lock() and unlock().
template <class E>
class EngineLock {
public:
    explicit EngineLock(E& engine) : engine_(&engine) { engine_->lock(); }
    ~EngineLock() { unlock(); }
    EngineLock(const EngineLock&) = delete;
    EngineLock& operator=(const EngineLock&) = delete;

    // Unlocks now; the end of the scope then does nothing.
    void unlock() {
        if (!engine_)
            return;
        E* engine = engine_;
        engine_ = nullptr;
        engine->unlock();
    }

private:
    E* engine_;
};

}  // namespace Composition
