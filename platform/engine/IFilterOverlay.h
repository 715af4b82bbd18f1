#pragma once

#include <engine/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

class IOverlayProvider;

// The overlay filter: draws its provider's picture for each frame over the
// frame, source-over with straight alpha; frames for which there is no
// picture (or no provider) pass unchanged. Frames come out in BGRA where a
// picture was drawn, keeping their class (an uploaded frame stays uploaded).
class IFilterOverlay : public IStreamVideo {
public:
    // Replaces the provider; null draws nothing. The filter holds its own
    // reference and calls the provider only from the thread reading it.
    virtual void SetOverlayProvider(const boost::intrusive_ptr<IOverlayProvider>& provider) = 0;

protected:
    ~IFilterOverlay() override = default;
};

}  // namespace Korvel::Proc
