#pragma once

#include <engine/FilterStream.h>
#include <engine/IStreamAudio.h>

namespace Korvel::FF {

// Scales the samples of an audio stream by a gain, limited to full scale.
// With `normalize` the gain is `volume` divided by the stream's peak (the
// largest absolute sample, full scale being 1): before handing out its first
// block the filter reads the whole source once to find it, then seeks back.
class AudioVolume final : public Proc::FilterStream<Proc::IStreamAudio> {
public:
    AudioVolume(boost::intrusive_ptr<Proc::IStreamAudio> source, double volume, bool normalize);

    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;

    // The gain, after any measuring of the peak.
    double GetGain();

private:
    const double volume_;
    const bool normalize_;
    double gain_;
    bool measured_;
    // Where reading goes on after the peak has been measured.
    long long resumeAt_ = 0;
    long long seekTo_ = 0;
};

}  // namespace Korvel::FF
