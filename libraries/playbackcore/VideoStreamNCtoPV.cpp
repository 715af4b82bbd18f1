#include "playbackcore/VideoStreamNCtoPV.h"

#include <basekit/Exception.h>
#include <engine/core/Property.h>

#include <glog/logging.h>

namespace Korvel::Player {

VideoStreamNCtoPV::VideoStreamNCtoPV(boost::intrusive_ptr<Proc::IStreamVideo> stream)
    : StreamAdapter(std::move(stream)) {
    using Format = Conf::IFormatCodecVideo;
    try {
        const boost::intrusive_ptr<const Format> format = stream_->GetFormatCodec();
        if (!format)
            return;
        const Core::Property& tree = format->GetProperties();
        if (tree.ChildExists(Format::TAG_FPS)) {
            const Core::Ratio fps = tree[Format::TAG_FPS].GetRatio();
            frameRate_ = fps.den < 1 ? 0.0 : static_cast<double>(fps.num) / static_cast<double>(fps.den);
        }
        if (tree.ChildExists(Format::TAG_WIDTH))
            width_ = static_cast<int>(tree[Format::TAG_WIDTH].GetInt64());
        if (tree.ChildExists(Format::TAG_HEIGHT))
            height_ = static_cast<int>(tree[Format::TAG_HEIGHT].GetInt64());
    } catch (const Korvel::Exception& e) {
        LOG(WARNING) << "A player video stream has no readable format: " << e.what();
    }
}

boost::intrusive_ptr<IPlayerVideoStream> VideoStreamNCtoPV::Create(boost::intrusive_ptr<Proc::IStreamVideo> stream) {
    return new VideoStreamNCtoPV(std::move(stream));
}

bool VideoStreamNCtoPV::SkipVideo(unsigned int count) {
    bool read = false;
    for (unsigned int i = 0; i < count; ++i)
        read = ReadImage() != nullptr;
    return read;
}

boost::intrusive_ptr<IPlayerVideoStream> MakePlayerVideoStreamInt(boost::intrusive_ptr<Proc::IStreamVideo> stream) {
    return stream ? VideoStreamNCtoPV::Create(std::move(stream)) : nullptr;
}

}  // namespace Korvel::Player
