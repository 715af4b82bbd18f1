#include "engine/filters/OverlayFilter.h"

#include "engine/CropInfo.h"
#include "engine/IOverlayProvider.h"
#include "engine/frames/AlphaBlend.h"

#include <utility>

namespace Korvel::FF {

OverlayFilter::OverlayFilter(boost::intrusive_ptr<Proc::IStreamVideo> source) : FilterStream(std::move(source)) {}

void OverlayFilter::SetOverlayProvider(const boost::intrusive_ptr<Proc::IOverlayProvider>& provider) {
    std::lock_guard<std::mutex> lock(mutex_);
    provider_ = provider;
}

boost::intrusive_ptr<Proc::IOverlayProvider> OverlayFilter::provider() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return provider_;
}

void OverlayFilter::resetProvider() {
    lastPicture_.reset();
    lastBgra_.reset();
    lastSpans_.clear();
    if (const auto current = provider())
        current->Reset();
}

void OverlayFilter::DoSeek() {
    source_->DoSeek();
    resetProvider();
}

void OverlayFilter::ReleaseInternalData() {
    source_->ReleaseInternalData();
    resetProvider();
}

void OverlayFilter::draw(const boost::intrusive_ptr<Proc::IDataVideo>& picture, Proc::IDataVideo& frame) {
    // Providers hand out a new picture for a new look, so the same one
    // again has the same pixels.
    const bool again = picture == lastPicture_;
    if (!again) {
        lastPicture_ = picture;
        lastBgra_ = picture->GetPixelFormat() == PF_ARGB32 ? picture : ToBgra(picture, false, picturePool_, converter_);
        lastSpans_.clear();
    }
    const Conf::FrameInfo pictureInfo = lastBgra_->GetFrameInfo();
    const ConstBgraRows rows{lastBgra_->GetData(0), lastBgra_->GetStride(0), int(pictureInfo.width),
                             int(pictureInfo.height)};
    if (again && lastSpans_.empty())
        lastSpans_ = DrawnSpans(rows);
    const Conf::FrameInfo frameInfo = frame.GetFrameInfo();
    const MutableBgraRows target{frame.GetData(0), frame.GetStride(0), int(frameInfo.width), int(frameInfo.height)};
    if (lastSpans_.empty())
        BlendOver(rows, target, 0, 0, 255);
    else
        BlendOver(rows, lastSpans_, target, 0, 0, 255);
}

boost::intrusive_ptr<Proc::IDataVideo> OverlayFilter::Read() {
    if (IsTerminated())
        return nullptr;
    boost::intrusive_ptr<Proc::IDataVideo> frame = source_->Read();
    const auto current = provider();
    if (!frame || !current)
        return frame;
    Proc::CropInfo crop;
    const boost::intrusive_ptr<Proc::IDataVideo> picture =
        current->GetPicture(frame->GetTime(), frame->GetFrameInfo(), crop);
    if (!picture)
        return frame;
    frame = ToBgra(frame, true, framePool_, converter_);
    draw(picture, *frame);
    return frame;
}

}  // namespace Korvel::FF
