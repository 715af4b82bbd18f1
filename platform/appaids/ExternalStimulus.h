#pragma once

#include <deque>
#include <functional>
#include <string>

namespace Korvel::ExternalStimulus {

// Work that reaches the user unasked: an identifier and the operation.
struct Action {
    std::string id;
    std::function<void()> operation;
};

// Takes proposed actions and runs them when nothing stands in the way.
class IGateway {
public:
    virtual ~IGateway() = default;
    virtual void ProposeAction(const Action& action) = 0;
    // Drops the waiting actions with the identifier.
    virtual void CancelActions(const std::string& id) = 0;
};

// The queue of waiting actions.
class ActionStorage {
public:
    void Add(const Action& action);
    // Drops the waiting actions whose identifier equals `id`.
    void Remove(const std::string& id);
    bool IsEmpty() const;
    // True while ExecAll runs.
    bool IsBusy() const;
    // Runs the actions waiting when it starts, in the order they came, and
    // removes them; an action without an operation only leaves the queue.
    // Actions added meanwhile wait for the next call.
    void ExecAll();

private:
    std::deque<Action> waiting_;
    bool busy_ = false;
};

}  // namespace Korvel::ExternalStimulus

namespace Korvel {

// A recursive flag lock: taken as often as given back.
class RecursiveBoolLock {
public:
    // Whether this taking locked it.
    bool lock() { return count_++ == 0; }
    // Whether this giving back unlocked it; giving back an unlocked lock does nothing.
    bool unlock() { return count_ > 0 && --count_ == 0; }
    bool isLocked() const { return count_ > 0; }

private:
    int count_ = 0;
};

// A lockable that tells when it is taken and when it is given back.
template <class Lock>
class NotifiedLockableAdapter {
public:
    virtual ~NotifiedLockableAdapter() = default;
    void lock() {
        if (lock_.lock())
            on_lock_acquired();
    }
    void unlock() {
        if (lock_.unlock())
            on_lock_released();
    }
    bool isLocked() const { return lock_.isLocked(); }

protected:
    virtual void on_lock_acquired() {}
    virtual void on_lock_released() {}

private:
    Lock lock_;
};

}  // namespace Korvel
