#include "playbackcore/PlayerThread.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

namespace Korvel::Player {

struct PlayerThread::Impl {
    void* const data;
    boost::thread thread;
    mutable boost::mutex mutex;  // protects paused
    boost::condition_variable condition;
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
    boost::lock_guard<boost::mutex> lock(impl_->mutex);
    impl_->paused = paused;
    impl_->condition.notify_all();
}

void PlayerThread::block_while_paused() {
    boost::unique_lock<boost::mutex> lock(impl_->mutex);
    impl_->condition.wait(lock, [this] { return !impl_->paused; });
}

bool PlayerThread::is_paused() const {
    boost::lock_guard<boost::mutex> lock(impl_->mutex);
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
