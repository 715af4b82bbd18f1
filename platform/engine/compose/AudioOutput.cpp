#include "engine/compose/AudioOutput.h"

#include "engine/frames/DataAudioFF.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace Korvel::FF {

namespace {

bool reusable(const Proc::IDataAudio& block, const Proc::IDataAudio& like) {
    const auto* data = dynamic_cast<const Proc::DataAudioFF*>(&block);
    return data && block.UseCount() == 1 && block.GetSampleCount() == like.GetSampleCount() &&
           block.GetSampleFormat() == like.GetSampleFormat() && block.GetSampleRate() == like.GetSampleRate() &&
           block.GetChannelLayout() == like.GetChannelLayout() &&
           av_frame_is_writable(const_cast<AVFrame*>(&data->GetAVFrame()));
}

}  // namespace

boost::intrusive_ptr<Proc::IDataAudio> AudioOutput::Get(const Proc::IDataAudio& like) {
    if (!last_ || !reusable(*last_, like)) {
        Conf::SampleInfo info;
        info.Init(like.GetSampleFormat(), like.GetSampleRate(), like.GetChannelLayout());
        last_ = Proc::DataAudioFF::CreateBySampleCount(info, like.GetSampleCount());
    }
    last_->SetTime(like.GetTime());
    last_->SetDuration(like.GetDuration());
    return last_;
}

boost::intrusive_ptr<Proc::IDataAudio> RetimedBlock(boost::intrusive_ptr<Proc::IDataAudio> block, long long time,
                                                    long long duration) {
    if (block->UseCount() > 1)
        block = block->Copy(0);
    block->SetTime(time);
    block->SetDuration(duration);
    return block;
}

}  // namespace Korvel::FF
