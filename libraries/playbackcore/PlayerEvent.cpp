#include "playbackcore/PlayerEvent.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Korvel::Player {

struct PlayerEvent::Impl {
    std::mutex mutex;  // protects signalled
    std::condition_variable condition;
    const bool manualReset;
    bool signalled;
};

PlayerEvent::PlayerEvent(bool manualReset, bool initialState) : impl_(new Impl{{}, {}, manualReset, initialState}) {}

PlayerEvent::~PlayerEvent() = default;

void PlayerEvent::setEvent() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->signalled = true;
    impl_->condition.notify_all();
}

void PlayerEvent::resetEvent() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->signalled = false;
}

bool PlayerEvent::wait(unsigned int milliseconds) {
    if (milliseconds == PLAYER_WAIT_FOREVER) {
        std::unique_lock<std::mutex> lock(impl_->mutex);
        impl_->condition.wait(lock, [this] { return impl_->signalled; });
        if (!impl_->manualReset)
            impl_->signalled = false;
        return true;
    }
    return waitMicroseconds(static_cast<long long>(milliseconds) * 1000);
}

bool PlayerEvent::waitMicroseconds(long long microseconds) {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    const bool woken = impl_->condition.wait_for(lock, std::chrono::microseconds(microseconds),
                                                 [this] { return impl_->signalled; });
    if (woken && !impl_->manualReset)
        impl_->signalled = false;
    return woken;
}

}  // namespace Korvel::Player
