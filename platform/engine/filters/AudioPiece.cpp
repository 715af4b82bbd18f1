#include "engine/filters/AudioPiece.h"

#include "engine/ff/Codes.h"

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <cstring>
#include <utility>

namespace Korvel::FF {

AudioPiece::AudioPiece(boost::intrusive_ptr<Proc::IStreamAudio> source, long long pieceDuration)
    : FilterStream(std::move(source)), pieceDuration_(std::max(1LL, pieceDuration)) {}

void AudioPiece::restart() {
    current_.reset();
    used_ = 0;
    samplesOut_ = 0;
    pieces_ = 0;
    started_ = false;
}

long long AudioPiece::GetPosition() { return started_ ? start_ + pieces_ * pieceDuration_ : source_->GetPosition(); }

void AudioPiece::DoSeek() {
    source_->DoSeek();
    restart();
}

void AudioPiece::ReleaseInternalData() {
    source_->ReleaseInternalData();
    restart();
    last_.reset();
}

boost::intrusive_ptr<Proc::IDataAudio> AudioPiece::block(const Conf::SampleInfo& info, int count) {
    if (last_ && last_->UseCount() == 1 && last_->GetSampleFormat() == info.format &&
        last_->GetSampleRate() == info.sampleRate && last_->GetChannelLayout() == info.layout && last_->Refill(count))
        return last_;
    last_ = Proc::DataAudioFF::CreateBySampleCount(info, count);
    return last_;
}

boost::intrusive_ptr<Proc::IDataAudio> AudioPiece::Read() {
    if (this->IsTerminated())
        return nullptr;
    if (!current_ || used_ >= current_->GetSampleCount()) {
        current_ = source_->Read();
        used_ = 0;
        if (!current_)
            return nullptr;
    }
    const int rate = current_->GetSampleRate();
    if (!started_) {
        start_ = current_->GetTime();
        started_ = true;
    }
    const long long wanted =
        std::max(1LL, av_rescale_rnd(pieces_ + 1, pieceDuration_ * rate, AV_TIME_BASE, AV_ROUND_DOWN) - samplesOut_);
    Conf::SampleInfo info;
    info.Init(current_->GetSampleFormat(), rate, current_->GetChannelLayout());
    const boost::intrusive_ptr<Proc::IDataAudio> piece = block(info, static_cast<int>(wanted));
    const int bytes = av_get_bytes_per_sample(AVSampleFormatOf(static_cast<Conf::SampleFormats>(info.format)));
    const int planes = piece->GetPlaneCount();
    // Bytes of one sample in one plane.
    const int unit = planes > 1 ? bytes : bytes * std::max(1, info.Channels());
    int filled = 0;
    while (filled < wanted) {
        if (!current_ || used_ >= current_->GetSampleCount()) {
            current_ = source_->Read();
            used_ = 0;
            if (!current_)
                break;
        }
        const int count = static_cast<int>(std::min<long long>(wanted - filled, current_->GetSampleCount() - used_));
        for (int p = 0; p < planes; ++p)
            std::memcpy(piece->GetData(p) + static_cast<std::size_t>(filled) * unit,
                        current_->GetData(p) + static_cast<std::size_t>(used_) * unit,
                        static_cast<std::size_t>(count) * unit);
        filled += count;
        used_ += count;
    }
    piece->SetSampleCount(filled);
    piece->SetTime(start_ + pieces_ * pieceDuration_);
    samplesOut_ += filled;
    ++pieces_;
    return piece;
}

}  // namespace Korvel::FF
