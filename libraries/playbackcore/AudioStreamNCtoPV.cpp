#include "playbackcore/AudioStreamNCtoPV.h"

#include <basekit/Exception.h>
#include <engine/filters/AudioConverter.h>

#include <glog/logging.h>

namespace Korvel::Player {

AudioStreamNCtoPV::AudioStreamNCtoPV(boost::intrusive_ptr<Proc::IStreamAudio> stream)
    : StreamAdapter(std::move(stream)) {
    sampleInfo_.Init(Conf::SF_NONE, -1, Conf::CL_UNKNOWN);
    try {
        if (const boost::intrusive_ptr<const Conf::IFormatCodecAudio> format = stream_->GetFormatCodec())
            sampleInfo_ = FF::SampleInfoOf(*format);
        else
            LOG(WARNING) << "A player audio stream has no format";
    } catch (const Korvel::Exception& e) {
        LOG(WARNING) << "A player audio stream has no readable format: " << e.what();
    }
}

boost::intrusive_ptr<IPlayerAudioStream> AudioStreamNCtoPV::Create(boost::intrusive_ptr<Proc::IStreamAudio> stream) {
    return new AudioStreamNCtoPV(std::move(stream));
}

boost::intrusive_ptr<IPlayerAudioStream> MakePlayerAudioStreamInt(boost::intrusive_ptr<Proc::IStreamAudio> stream) {
    return stream ? AudioStreamNCtoPV::Create(std::move(stream)) : nullptr;
}

}  // namespace Korvel::Player
