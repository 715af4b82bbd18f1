#pragma once

// A flag that may be taken several times over: set from the first take
// until the last release. Lockable, so std::lock_guard holds it.
class RecursiveLock {
public:
    void lock() {
        if (depth_++ == 0)
            locked_ = true;
    }
    void unlock() {
        if (depth_ > 0 && --depth_ == 0)
            locked_ = false;
    }
    bool isLocked() const { return locked_; }

private:
    bool locked_ = false;
    int depth_ = 0;
};
