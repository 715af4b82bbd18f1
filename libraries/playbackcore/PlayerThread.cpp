#include "playbackcore/PlayerThread.h"

#include <condition_variable>
#include <mutex>

namespace Korvel::Player {

struct PlayerThread::Impl {
    void* const data;
    boost::thread thread;
    mutable std::mutex mutex;  // protects paused
    std::condition_variable condition;
    bool paused;
};

PlayerThread::PlayerThread(void* data, bool paused) : impl_(new Impl{data, {}, {}, {}, paused}) {}

PlayerThread::~PlayerThread() {
    set_paused(false);
    if (impl_->thread.joinable())
        impl_->thread.detach();
}

void* PlayerThread::data() const { return impl_->data; }

void PlayerThread::set_paused(bool paused) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->paused = paused;
    impl_->condition.notify_all();
}

void PlayerThread::block_while_paused() {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->condition.wait(lock, [this] { return !impl_->paused; });
}

bool PlayerThread::is_paused() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->paused;
}

void PlayerThread::start(Function function) {
    impl_->thread = boost::thread([this, function] { function(this); });
}

bool PlayerThread::has_thread() const { return impl_->thread.get_id() != boost::thread::id(); }

void PlayerThread::join() {
    if (impl_->thread.joinable() && impl_->thread.get_id() != boost::this_thread::get_id())
        impl_->thread.join();
}

boost::thread::id PlayerThread::get_id() const { return impl_->thread.get_id(); }

}  // namespace Korvel::Player
