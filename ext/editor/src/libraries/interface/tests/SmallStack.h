#pragma once

// Runs part of a test on a thread with a small stack, so that a walk whose
// depth follows the data overflows it on a graph of modest size, whatever
// the stack limit of the process.

#include <QtCore/QThread>

#include <exception>
#include <memory>

namespace SmallStack {

inline constexpr unsigned kBytes = 1024 * 1024;

// Passes on what the work throws.
template <class Work>
void run(Work&& work) {
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    thread->setStackSize(kBytes);
    thread->start();
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace SmallStack
