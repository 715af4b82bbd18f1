#pragma once

#include <engine/IStreamAudio.h>
#include <engine/FilterStream.h>
#include <engine/SampleInfo.h>
#include <engine/frames/DataAudioFF.h>

namespace Korvel::FF {

// Hands out the source's samples in blocks of one duration, in the source's
// own format: block k holds the samples from k to k + 1 durations after the
// first read (the last block may be shorter).
class AudioPiece final : public Proc::FilterStream<Proc::IStreamAudio> {
public:
    // `pieceDuration` in microseconds, above 0.
    AudioPiece(boost::intrusive_ptr<Proc::IStreamAudio> source, long long pieceDuration);

    long long GetPosition() override;
    void DoSeek() override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;

private:
    void restart();
    // A block of `count` samples in the format of `info`: the last one handed
    // out again when nothing else holds it any more.
    boost::intrusive_ptr<Proc::IDataAudio> block(const Conf::SampleInfo& info, int count);

    const long long pieceDuration_;
    // The source block being cut and the samples of it already handed out.
    boost::intrusive_ptr<Proc::IDataAudio> current_;
    int used_ = 0;
    // Time of the first sample and samples handed out since.
    long long start_ = 0;
    long long samplesOut_ = 0;
    long long pieces_ = 0;
    bool started_ = false;
    boost::intrusive_ptr<Proc::DataAudioFF> last_;
};

}  // namespace Korvel::FF
