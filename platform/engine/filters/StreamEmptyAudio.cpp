#include "engine/filters/StreamEmptyAudio.h"

#include "engine/core/Property.h"
#include "engine/formats/FormatDescription.h"
#include "engine/frames/DataAudioFF.h"

#include <basekit/Exception.h>

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <stdexcept>

namespace Korvel::Proc {

namespace {

boost::intrusive_ptr<const Conf::IFormatCodecAudio> describe(const Conf::SampleInfo& info, int blockLength) {
    Core::Property tree(Conf::IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    tree[Conf::IFormatCodec::TAG_BITRATE].SetInt64(0);
    tree[Conf::IFormatCodecAudio::TAG_SAMPLE_RATE].SetInt64(info.sampleRate);
    tree[Conf::IFormatCodecAudio::TAG_LAYOUT].SetInt64(info.layout);
    tree[Conf::IFormatCodecAudio::TAG_FRAME_SIZE].SetInt64(blockLength);
    tree[Conf::IFormatCodecAudio::TAG_SAMPLE_FORMAT].SetInt64(info.format);
    return Conf::FormatCodecAudioDescription::Create(std::move(tree), Core::Property("Metadata"));
}

}  // namespace

boost::intrusive_ptr<IStreamAudio> StreamEmptyAudio::Create(const Conf::SampleInfo& info, long long duration,
                                                         int blockLength, long long startTime) {
    if (info.sampleRate <= 0 || info.Channels() <= 0 || duration < 0 || blockLength <= 0)
        BOOST_THROW_EXCEPTION(Korvel::AddStack<std::invalid_argument>("StreamEmptyAudio"));
    return new StreamEmptyAudio(info, duration, blockLength, startTime);
}

StreamEmptyAudio::StreamEmptyAudio(const Conf::SampleInfo& info, long long duration, int blockLength,
                                   long long startTime)
    : rate_(info.sampleRate),
      duration_(duration),
      blockLength_(blockLength),
      startTime_(startTime),
      samples_(av_rescale_rnd(duration, info.sampleRate, AV_TIME_BASE, AV_ROUND_UP)),
      format_(describe(info, blockLength)),
      silence_(DataAudioFF::CreateBySampleCount(info, blockLength)) {}

long long StreamEmptyAudio::timeOf(long long sample) const {
    return startTime_ + av_rescale(sample, AV_TIME_BASE, rate_);
}

long long StreamEmptyAudio::GetPosition() { return std::min<long long>(startTime_ + duration_, timeOf(sample_)); }

void StreamEmptyAudio::RequestSeek(long long time, boost::intrusive_ptr<IStream>) {
    const long long offset = std::max(0LL, time - startTime_);
    seekSample_ = std::min<long long>(samples_, av_rescale_rnd(offset, rate_, AV_TIME_BASE, AV_ROUND_DOWN));
}

Core::Property StreamEmptyAudio::GetStatistic() const {
    Core::Property statistic("Statistic");
    statistic["Samples"].SetInt64(sample_);
    return statistic;
}

boost::intrusive_ptr<IDataAudio> StreamEmptyAudio::Read() {
    if (IsTerminated() || sample_ >= samples_)
        return nullptr;
    boost::intrusive_ptr<IDataAudio> block = silence_->Copy(0);
    block->SetSampleCount(static_cast<int>(std::min<long long>(blockLength_, samples_ - sample_)));
    block->SetTime(timeOf(sample_));
    sample_ += block->GetSampleCount();
    return block;
}

}  // namespace Korvel::Proc
