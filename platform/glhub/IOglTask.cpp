#include "glhub/IOglTask.h"

namespace Korvel::Ogl {

void IOglTask::WaitForComplete() {
    std::unique_lock<std::mutex> lock(mutex_);
    completed_.wait(lock, [this] { return done_; });
    if (failure_)
        std::rethrow_exception(failure_);
}

void IOglTask::Complete(std::exception_ptr failure) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
        failure_ = std::move(failure);
    }
    completed_.notify_all();
}

}  // namespace Korvel::Ogl
