#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace PlayerTest {

// Bounds every wait of these tests: a fault fails the test instead of
// hanging it. Not a speed check.
constexpr std::chrono::seconds WAIT_BOUND{10};

// State that other threads change and tests wait for.
template <class State>
class Watched {
public:
    template <class Change>
    void change(const Change& changeState) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            changeState(state_);
        }
        changed_.notify_all();
    }

    // Waits until `holds(state)`, at most `bound`; whether it held.
    template <class Predicate>
    bool waitUntil(const Predicate& holds, std::chrono::milliseconds bound = WAIT_BOUND) const {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return holds(state_); });
    }

    State get() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return state_;
    }

private:
    mutable std::mutex mutex_;  // protects state_
    mutable std::condition_variable changed_;
    State state_{};
};

// A gate that holds threads until it is opened.
class Gate {
public:
    void open() {
        opened_.change([](bool& open) { open = true; });
    }
    void passWhenOpen() const { opened_.waitUntil([](bool open) { return open; }); }

private:
    Watched<bool> opened_;
};

}  // namespace PlayerTest
