#pragma once

#include <atomic>

namespace Korvel::Proc {

// The terminated flag that every engine stream I (IStreamVideo or
// IStreamAudio) keeps; other threads may set it.
template <class I>
class StreamBase : public I {
public:
    void Terminate() override { terminated_ = true; }
    bool IsTerminated() const override { return terminated_; }

private:
    std::atomic<bool> terminated_{false};
};

}  // namespace Korvel::Proc
