#pragma once

#include <engine/FilterStream.h>
#include <engine/IStreamAudio.h>
#include <engine/SampleInfo.h>

#include <memory>

namespace Korvel::FF {

class AudioConverter;

// An audio stream in one sample description: every block of the source is
// converted (format, rate, layout) and timed on the output samples from the
// last seek. Its format describes the output.
class AudioFormat final : public Proc::FilterStream<Proc::IStreamAudio> {
public:
    // Throws std::invalid_argument "AudioConverter" for an incomplete description.
    AudioFormat(boost::intrusive_ptr<Proc::IStreamAudio> source, const Conf::SampleInfo& output);
    ~AudioFormat() override;

    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override;

private:
    const std::unique_ptr<AudioConverter> converter_;
    const boost::intrusive_ptr<const Conf::IFormatCodecAudio> format_;
    long long seekTo_ = 0;
    bool drained_ = false;
};

}  // namespace Korvel::FF
