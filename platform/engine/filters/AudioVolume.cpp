#include "engine/filters/AudioVolume.h"

#include "engine/audio/AudioAlgorithms.h"
#include "engine/filters/AudioBlocks.h"

#include <algorithm>
#include <utility>

namespace Korvel::FF {

AudioVolume::AudioVolume(boost::intrusive_ptr<Proc::IStreamAudio> source, double volume, bool normalize)
    : FilterStream(std::move(source)), volume_(volume), normalize_(normalize), gain_(volume), measured_(!normalize) {}

void AudioVolume::RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) {
    seekTo_ = time;
    source_->RequestSeek(time, std::move(observer));
}

void AudioVolume::DoSeek() {
    source_->DoSeek();
    resumeAt_ = seekTo_;
}

void AudioVolume::ReleaseInternalData() {
    source_->ReleaseInternalData();
    resumeAt_ = 0;
}

double AudioVolume::GetGain() {
    if (measured_)
        return gain_;
    source_->RequestSeek(0, nullptr);
    source_->DoSeek();
    double peak = 0;
    while (const boost::intrusive_ptr<Proc::IDataAudio> block = source_->Read())
        peak = std::max(peak, LevelOf(*block).peak);
    gain_ = peak > 0 ? volume_ / peak : volume_;
    measured_ = true;
    source_->RequestSeek(resumeAt_, nullptr);
    source_->DoSeek();
    return gain_;
}

boost::intrusive_ptr<Proc::IDataAudio> AudioVolume::Read() {
    if (IsTerminated())
        return nullptr;
    const double gain = GetGain();
    boost::intrusive_ptr<Proc::IDataAudio> block = source_->Read();
    if (!block || gain == 1.0)
        return block;
    block = WritableSamples(block);
    for (int p = 0; p < block->GetPlaneCount(); ++p) {
        const Proc::AudioRef plane = PlaneRef(*block, p);
        Proc::VolumizeAudio(plane, plane, gain);
    }
    return block;
}

}  // namespace Korvel::FF
