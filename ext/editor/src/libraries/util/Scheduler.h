#pragma once

#include <QtCore/QObject>

#include <atomic>

class QEvent;
class QTimerEvent;

namespace Korvel::Util {

namespace Details {

// Posts one request event (type QEvent::User) to the receiver; any thread.
void postScheduleRequest(QObject* receiver);

}  // namespace Details

// Runs one member function of its owner once per burst of requests: the
// first request starts a coarse timer of `interval` milliseconds, further
// requests before it fires are covered by the same call. Lives on the thread
// that constructs it, which is where the member runs; schedule() may be
// called from any thread, as may posting an event of type QEvent::User to
// the scheduler directly.
//
// Destroying the scheduler drops its pending requests and timer, so no call
// follows; the member may destroy the owner, and the scheduler with it, as
// its last act.
template <class T>
class Scheduler : public QObject {
public:
    using Member = void (T::*)();

    Scheduler(T* owner, Member member, int interval)
        : owner_(owner), member_(member), interval_(interval) {}

    // Posts a request unless one is on its way already: a burst costs the
    // event queue one event.
    void schedule() {
        if (!requested_.exchange(true))
            Details::postScheduleRequest(this);
    }

protected:
    void customEvent(QEvent*) override {
        // Requests from here on post again; the timer covers those before it fires.
        requested_ = false;
        if (timerId_ == 0)
            timerId_ = startTimer(interval_, Qt::CoarseTimer);
    }

    void timerEvent(QTimerEvent*) override {
        killTimer(timerId_);
        timerId_ = 0;
        (owner_->*member_)();
    }

private:
    T* owner_;
    Member member_;
    int interval_;
    // The pending timer; 0 while none. Touched on the scheduler's thread only.
    int timerId_ = 0;
    // A request event posted and not yet received.
    std::atomic<bool> requested_{false};
};

}  // namespace Korvel::Util
