#pragma once

namespace Composition {

// Holds an engine's lock for a scope: lock() when made, unlock() when the
// scope ends, also when it ends by an exception, so that a failed rebuild
// never leaves the player's or the export's threads blocked. E is an engine
// (Composition::EngineVideo, Composition::EngineAudio) or anything else with
// lock() and unlock(). Made and ended on the same thread.
template <class E>
class EngineLock {
public:
    explicit EngineLock(E& engine) : engine_(engine) { engine_.lock(); }
    ~EngineLock() { engine_.unlock(); }

    EngineLock(const EngineLock&) = delete;
    EngineLock& operator=(const EngineLock&) = delete;

private:
    E& engine_;
};

}  // namespace Composition
