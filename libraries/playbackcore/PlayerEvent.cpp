#include "playbackcore/PlayerEvent.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

namespace Korvel::Player {

struct PlayerEvent::Impl {
    boost::mutex mutex;  // protects signalled
    boost::condition_variable condition;
    const bool manualReset;
    bool signalled;
};

PlayerEvent::PlayerEvent(bool manualReset, bool initialState) : impl_(new Impl{{}, {}, manualReset, initialState}) {}

PlayerEvent::~PlayerEvent() = default;

void PlayerEvent::setEvent() {
    boost::lock_guard<boost::mutex> lock(impl_->mutex);
    impl_->signalled = true;
    impl_->condition.notify_all();
}

void PlayerEvent::resetEvent() {
    boost::lock_guard<boost::mutex> lock(impl_->mutex);
    impl_->signalled = false;
}

bool PlayerEvent::wait(unsigned int milliseconds) {
    boost::unique_lock<boost::mutex> lock(impl_->mutex);
    const auto isSet = [this] { return impl_->signalled; };
    bool woken = true;
    if (milliseconds == PLAYER_WAIT_FOREVER)
        impl_->condition.wait(lock, isSet);
    else
        woken = impl_->condition.wait_for(lock, boost::chrono::milliseconds(milliseconds), isSet);
    if (woken && !impl_->manualReset)
        impl_->signalled = false;
    return woken;
}

}  // namespace Korvel::Player
