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

boost::intrusive_ptr<Proc::IDataVideo> OverlayFilter::Read() {
    if (IsTerminated())
        return nullptr;
    boost::intrusive_ptr<Proc::IDataVideo> frame = source_->Read();
    const auto current = provider();
    if (!frame || !current)
        return frame;
    Proc::CropInfo crop;
    boost::intrusive_ptr<Proc::IDataVideo> picture = current->GetPicture(frame->GetTime(), frame->GetFrameInfo(), crop);
    if (!picture)
        return frame;
    if (picture->GetPixelFormat() != PF_ARGB32)
        picture = ToBgra(picture, false, picturePool_, converter_);
    frame = ToBgra(frame, true, framePool_, converter_);
    const Conf::FrameInfo pictureInfo = picture->GetFrameInfo();
    const Conf::FrameInfo frameInfo = frame->GetFrameInfo();
    BlendOver({picture->GetData(0), picture->GetStride(0), int(pictureInfo.width), int(pictureInfo.height)},
              {frame->GetData(0), frame->GetStride(0), int(frameInfo.width), int(frameInfo.height)}, 0, 0, 255);
    return frame;
}

}  // namespace Korvel::FF
