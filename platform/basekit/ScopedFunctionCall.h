#pragma once

#include <functional>
#include <utility>

namespace Korvel::Core {

// Runs `first` at once and `last` when the scope ends, also when it ends by
// an exception; either may be empty. When `first` throws, the call is not
// made and `last` does not run. `last` must not throw.
class ScopedFunctionCall {
public:
    ScopedFunctionCall(const std::function<void()>& first, std::function<void()> last) : last_(std::move(last)) {
        if (first)
            first();
    }
    ~ScopedFunctionCall() {
        if (last_)
            last_();
    }

    ScopedFunctionCall(const ScopedFunctionCall&) = delete;
    ScopedFunctionCall& operator=(const ScopedFunctionCall&) = delete;

private:
    const std::function<void()> last_;
};

}  // namespace Korvel::Core
