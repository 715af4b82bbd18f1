#include "engine/filters/AudioFormatFilter.h"

#include "engine/filters/AudioConverter.h"

#include <utility>

namespace Korvel::FF {

AudioFormatFilter::AudioFormatFilter(boost::intrusive_ptr<Proc::IStreamAudio> source, const Conf::SampleInfo& output)
    : FilterStream(std::move(source)),
      converter_(std::make_unique<AudioConverter>(output)),
      format_(DescribeSamples(output)) {}

AudioFormatFilter::~AudioFormatFilter() = default;

void AudioFormatFilter::DoSeek() {
    source_->DoSeek();
    started_ = false;
    drained_ = false;
}

void AudioFormatFilter::ReleaseInternalData() {
    source_->ReleaseInternalData();
    started_ = false;
    drained_ = false;
}

boost::intrusive_ptr<Proc::IDataAudio> AudioFormatFilter::Read() {
    if (this->IsTerminated())
        return nullptr;
    while (!drained_) {
        boost::intrusive_ptr<Proc::IDataAudio> block = source_->Read();
        if (!block) {
            drained_ = true;
            return started_ ? converter_->Flush() : nullptr;
        }
        if (!started_) {
            converter_->Reset(block->GetTime());
            started_ = true;
        }
        if (auto converted = converter_->Convert(block))
            return converted;
    }
    return nullptr;
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> AudioFormatFilter::GetFormatCodec() const { return format_; }

}  // namespace Korvel::FF
