#include "playbackcore/PlayerThread.h"

#include <engine/core/WaitedOnThread.h>

#include <condition_variable>
#include <mutex>

namespace Korvel::Player {

// Shared with the running thread, so that a thread released from its pause
// by the destructor finds its state still there.
struct PlayerThread::Impl {
    Impl(void* data, bool paused) : data(data), paused(paused) {}

    void* const data;
    boost::thread thread;
    std::mutex mutex;  // protects paused
    std::condition_variable condition;
    bool paused;
};

PlayerThread::PlayerThread(void* data, bool paused) : impl_(std::make_shared<Impl>(data, paused)) {}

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
    const std::shared_ptr<Impl> state = impl_;
    std::unique_lock<std::mutex> lock(state->mutex);
    state->condition.wait(lock, [&state] { return !state->paused; });
}

bool PlayerThread::is_paused() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->paused;
}

void PlayerThread::start(Function function) {
    // The thread lets its object go when its function returns: the object
    // holds the thread, which holds this function object. The player's
    // frames are waited on: its decoders use more cores.
    impl_->thread = boost::thread([self = shared_from_this(), function]() mutable {
        const WaitedOnThread waitedOn;
        function(self.get());
        self.reset();
    });
}

bool PlayerThread::has_thread() const { return impl_->thread.get_id() != boost::thread::id(); }

void PlayerThread::join() {
    if (impl_->thread.joinable() && impl_->thread.get_id() != boost::this_thread::get_id())
        impl_->thread.join();
}

boost::thread::id PlayerThread::get_id() const { return impl_->thread.get_id(); }

}  // namespace Korvel::Player
