#pragma once

#include <engine/FilterStream.h>
#include <engine/IFilterOverlay.h>
#include <engine/effects/VideoFrames.h>
#include <engine/frames/AlphaBlend.h>
#include <engine/frames/BgraConverter.h>

#include <mutex>
#include <vector>

namespace Korvel::FF {

// The overlay filter over a video stream. The provider's pictures are drawn
// onto a writable BGRA copy of the frame (the frame itself when no one else
// holds its pixels); the provider is reset when the stream seeks or releases
// its data. A picture that comes again unchanged, as a still title does, is
// drawn only where it is not clear.
class OverlayFilter final : public Proc::FilterStream<Proc::IFilterOverlay, Proc::IStreamVideo> {
public:
    explicit OverlayFilter(boost::intrusive_ptr<Proc::IStreamVideo> source);

    void SetOverlayProvider(const boost::intrusive_ptr<Proc::IOverlayProvider>& provider) override;

    void DoSeek() override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Proc::IDataVideo> Read() override;

private:
    boost::intrusive_ptr<Proc::IOverlayProvider> provider() const;
    void resetProvider();
    // Draws the provider's `picture` onto the BGRA `frame`.
    void draw(const boost::intrusive_ptr<Proc::IDataVideo>& picture, Proc::IDataVideo& frame);

    mutable std::mutex mutex_;  // guards provider_
    boost::intrusive_ptr<Proc::IOverlayProvider> provider_;
    // The provider's last picture, held so that no one draws on it again,
    // in BGRA and, once it has come a second time, with its drawn spans.
    boost::intrusive_ptr<Proc::IDataVideo> lastPicture_;
    boost::intrusive_ptr<Proc::IDataVideo> lastBgra_;
    std::vector<ColumnSpan> lastSpans_;
    BgraPool framePool_;
    BgraPool picturePool_;
    BgraConverter converter_;
};

}  // namespace Korvel::FF
