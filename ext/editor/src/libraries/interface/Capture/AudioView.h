#pragma once

#include <interface/Capture/Details/AudioViewBase.h>

namespace Capture {

// The view of recordings with hooks for the start, the end and the failure
// of a recording. A recording that ends by failing reports its stop and
// then its failure.
class AudioView : public Details::AudioViewBase {
public:
    void audioChanged(const Audio*, const Audio* before, const Audio* after) override {
        if (before->state != Audio::Recording && after->state == Audio::Recording)
            captureStarted();
        if (before->state == Audio::Recording && after->state != Audio::Recording)
            captureStopped();
        if (before->state != Audio::Failed && after->state == Audio::Failed)
            captureErrored();
    }
    using Details::AudioViewBase::audioChanged;

    virtual void captureStarted() {}
    virtual void captureStopped() {}
    virtual void captureErrored() {}
};

}  // namespace Capture
