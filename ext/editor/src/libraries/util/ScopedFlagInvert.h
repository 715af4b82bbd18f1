#pragma once

namespace Korvel::Util {

// Inverts a flag for the guard's lifetime and inverts it back when the guard
// goes, also when the scope is left by an exception. The re-entrancy guard of
// the GUI code: test the flag, return if set, otherwise hold a guard on it.
class ScopedFlagInvert {
public:
    explicit ScopedFlagInvert(bool& flag) : flag_(flag) { flag_ = !flag_; }
    ~ScopedFlagInvert() { flag_ = !flag_; }

    ScopedFlagInvert(ScopedFlagInvert const&) = delete;
    ScopedFlagInvert& operator=(ScopedFlagInvert const&) = delete;

private:
    bool& flag_;
};

}  // namespace Korvel::Util
