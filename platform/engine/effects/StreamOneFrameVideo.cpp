#include "engine/effects/StreamOneFrameVideo.h"

#include "engine/core/Property.h"
#include "engine/effects/SettingsStreamOneFrame.h"
#include "engine/formats/FormatDescription.h"

#include <basekit/Exception.h>

#include <algorithm>
#include <stdexcept>

namespace Korvel::Proc {

namespace {

boost::intrusive_ptr<const Conf::IFormatCodecVideo> formatOf(const IDataVideo& frame) {
    const Conf::FrameInfo info = frame.GetFrameInfo();
    Core::Property tree(Conf::IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    tree[Conf::IFormatCodec::TAG_CODEC_ID].SetString("rawvideo");
    tree[Conf::IFormatCodec::TAG_BITRATE].SetInt64(0);
    tree[Conf::IFormatCodecVideo::TAG_WIDTH].SetInt64(info.width);
    tree[Conf::IFormatCodecVideo::TAG_HEIGHT].SetInt64(info.height);
    tree[Conf::IFormatCodecVideo::TAG_ASPECTX].SetInt64(info.aspectNum);
    tree[Conf::IFormatCodecVideo::TAG_ASPECTY].SetInt64(info.aspectDen);
    tree[Conf::IFormatCodecVideo::TAG_IMAGE_FLAG].SetBool(true);
    return Conf::FormatCodecVideoDescription::Create(std::move(tree), Core::Property());
}

}  // namespace

boost::intrusive_ptr<StreamOneFrameVideo> StreamOneFrameVideo::Create(const boost::intrusive_ptr<IDataVideo>& frame) {
    if (!frame)
        BOOST_THROW_EXCEPTION(Korvel::AddStack<std::invalid_argument>("StreamOneFrameVideo"));
    return new StreamOneFrameVideo(frame);
}

StreamOneFrameVideo::StreamOneFrameVideo(const boost::intrusive_ptr<IDataVideo>& frame)
    : frame_(frame), format_(formatOf(*frame)) {}

void StreamOneFrameVideo::SetSettings(const SettingsStreamOneFrame& settings) {
    frameCount_ = std::max(1, settings.frameCount);
}

long long StreamOneFrameVideo::frameDuration() const { return std::max(0LL, frame_->GetDuration()); }

long long StreamOneFrameVideo::GetDuration() const { return frameDuration() * frameCount_; }

long long StreamOneFrameVideo::GetPosition() { return std::min(next_, frameCount_) * frameDuration(); }

void StreamOneFrameVideo::RequestSeek(long long time, boost::intrusive_ptr<IStream>) { seekTo_ = time; }

void StreamOneFrameVideo::DoSeek() {
    seekResult_ = seekTo_ >= 0 && (seekTo_ == 0 || seekTo_ < GetDuration());
    if (!seekResult_)
        next_ = frameCount_;
    else
        next_ = seekTo_ == 0 ? 0 : static_cast<int>(seekTo_ / frameDuration());
}

Core::Property StreamOneFrameVideo::GetStatistic() const { return Core::Property(); }

void StreamOneFrameVideo::ReleaseInternalData() { next_ = 0; }

boost::intrusive_ptr<IDataVideo> StreamOneFrameVideo::Read() {
    if (IsTerminated() || next_ >= frameCount_)
        return nullptr;
    // A frame object of its own, so that readers may retime it.
    boost::intrusive_ptr<IDataVideo> frame = frame_->RetimedCopy(next_ * frameDuration(), frame_->GetDuration());
    ++next_;
    return frame;
}

}  // namespace Korvel::Proc
