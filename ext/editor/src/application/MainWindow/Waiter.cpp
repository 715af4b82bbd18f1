#include "MainWindow/Waiter.h"

Waiter::~Waiter() {
    deferring_ = false;
    // A deferred call may defer nothing more: the flags stay as they are.
    for (std::size_t call = 0; call < deferred_.size(); ++call)
        deferred_[call]();
}

void Waiter::defer(std::function<void()> call) {
    deferred_.push_back(std::move(call));
    cancel();
}

void Waiter::cancel() {
    cancelled_ = true;
    emit cancelled();
}
