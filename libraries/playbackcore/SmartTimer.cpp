#include "playbackcore/SmartTimer.h"

#include "playbackcore/PlayerEvent.h"

#include <boost/thread/thread.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Korvel::Player {

struct SmartTimer::Impl {
    Impl(unsigned int periodMs, Callback callback, PlayerEvent* event, unsigned int* user, unsigned int flags)
        : period(periodMs), callback(callback), event(event), user(user), flags(flags) {}

    void tick(unsigned long timer) {
        if ((flags & 2) && callback)
            callback(timer, 0, user, nullptr, nullptr);
        else if (!(flags & 2) && (flags & 8) && event)
            event->setEvent();
    }

    void start(const SmartTimer* owner) {
        thread = boost::thread([this, timer = reinterpret_cast<unsigned long>(owner)] { run(timer); });
    }

    void run(unsigned long timer) {
        try {
            std::unique_lock<std::mutex> lock(mutex);
            while (running) {
                const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(period);
                condition.wait_until(lock, due, [this] { return !running; });
                if (!running)
                    return;
                tick(timer);
            }
        } catch (...) {
            // A failing callback ends the timer quietly.
        }
    }

    std::mutex mutex;  // protects running; held while a tick runs
    std::condition_variable condition;
    bool running = true;
    const unsigned int period;
    const Callback callback;
    PlayerEvent* const event;
    unsigned int* const user;
    const unsigned int flags;
    boost::thread thread;
};

SmartTimer::SmartTimer(unsigned int periodMs, Callback callback, unsigned int* user, unsigned int flags)
    : impl_(new Impl(periodMs, callback, nullptr, user, flags)) {
    impl_->start(this);
}

SmartTimer::SmartTimer(unsigned int periodMs, PlayerEvent* event, unsigned int* user, unsigned int flags)
    : impl_(new Impl(periodMs, nullptr, event, user, flags)) {
    impl_->start(this);
}

SmartTimer::~SmartTimer() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->running = false;
        impl_->condition.notify_all();
    }
    impl_->thread.join();
}

}  // namespace Korvel::Player
