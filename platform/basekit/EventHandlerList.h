#pragma once

#include <basekit/EventPublisher.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace Korvel::Core {

// Observers are called on the notifying thread.
struct SyncExecutePolicy {};

// The observers of type Observer in order of registration, and their
// notification.
//
// A notification calls every observer registered when it began, in order,
// on the notifying thread; notifications do not overlap. An observer may
// register, unregister or notify from inside a notification. Once
// UnregisterEventHandler has returned the observer is never called again:
// unregistering waits for a notification under way on another thread, and
// a notification skips observers unregistered while it runs. So an
// observer must not unregister while holding a lock that its own handlers
// take on another thread. An exception from an observer ends the
// notification and reaches the notifier.
template <class Observer, class Policy = SyncExecutePolicy>
class EventHandlerList : public EventPublisher<Observer> {
public:
    // Null and observers already present are ignored.
    void RegisterEventHandler(Observer* observer) override {
        if (!observer)
            return;
        std::lock_guard<std::recursive_mutex> lock(listMutex_);
        if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
            observers_.push_back(observer);
    }

    // Null and observers not present are ignored.
    void UnregisterEventHandler(Observer* observer) override {
        if (!observer)
            return;
        std::lock_guard<std::recursive_mutex> dispatch(dispatchMutex_);
        std::lock_guard<std::recursive_mutex> lock(listMutex_);
        observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
    }

    // Calls `call(observer)` for each observer.
    template <class Call>
    void PerformForEachEventHandler(const Call& call) {
        std::vector<Observer*> observers;
        {
            std::lock_guard<std::recursive_mutex> lock(listMutex_);
            observers = observers_;
        }
        std::lock_guard<std::recursive_mutex> dispatch(dispatchMutex_);
        for (Observer* observer : observers)
            if (isRegistered(observer))
                call(observer);
    }

private:
    bool isRegistered(Observer* observer) {
        std::lock_guard<std::recursive_mutex> lock(listMutex_);
        return std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
    }

    std::recursive_mutex dispatchMutex_;  // held for the whole of one notification
    std::recursive_mutex listMutex_;  // protects observers_
    std::vector<Observer*> observers_;
};

}  // namespace Korvel::Core
