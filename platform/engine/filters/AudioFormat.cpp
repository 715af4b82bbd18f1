#include "engine/filters/AudioFormat.h"

#include "engine/filters/AudioConverter.h"

#include <utility>

namespace Korvel::FF {

AudioFormat::AudioFormat(boost::intrusive_ptr<Proc::IStreamAudio> source, const Conf::SampleInfo& output)
    : FilterStream(std::move(source)), converter_(new AudioConverter(output)), format_(FormatOf(output)) {}

AudioFormat::~AudioFormat() = default;

void AudioFormat::RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) {
    seekTo_ = time;
    source_->RequestSeek(time, std::move(observer));
}

void AudioFormat::DoSeek() {
    source_->DoSeek();
    const long long position = source_->GetPosition();
    converter_->Reset(position >= 0 ? position : seekTo_);
    drained_ = false;
}

void AudioFormat::ReleaseInternalData() {
    source_->ReleaseInternalData();
    converter_->Reset(0);
    drained_ = false;
}

boost::intrusive_ptr<Proc::IDataAudio> AudioFormat::Read() {
    if (IsTerminated())
        return nullptr;
    while (!drained_) {
        const boost::intrusive_ptr<Proc::IDataAudio> block = source_->Read();
        if (!block) {
            drained_ = true;
            return converter_->Flush();
        }
        if (boost::intrusive_ptr<Proc::IDataAudio> converted = converter_->Convert(block))
            return converted;
    }
    return nullptr;
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> AudioFormat::GetFormatCodec() const { return format_; }

}  // namespace Korvel::FF
