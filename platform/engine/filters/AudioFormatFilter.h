#pragma once

#include <engine/FilterStream.h>
#include <engine/IStreamAudio.h>
#include <engine/SampleInfo.h>

#include <memory>

namespace Korvel::FF {

class AudioConverter;

// Hands out the source's samples converted to one sample description
// (format, rate, layout), timed from the source's first block after each
// seek. The source's duration, seeks and position pass through.
class AudioFormatFilter final : public Proc::FilterStream<Proc::IStreamAudio> {
public:
    // Throws std::invalid_argument for an output without a known sample
    // format, rate or channel layout.
    AudioFormatFilter(boost::intrusive_ptr<Proc::IStreamAudio> source, const Conf::SampleInfo& output);
    ~AudioFormatFilter() override;

    void DoSeek() override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override;

private:
    std::unique_ptr<AudioConverter> converter_;
    const boost::intrusive_ptr<const Conf::IFormatCodecAudio> format_;
    // The converter's run starts at the first block read after a restart.
    bool started_ = false;
    bool drained_ = false;
};

}  // namespace Korvel::FF
