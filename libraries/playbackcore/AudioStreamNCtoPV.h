#pragma once

#include "playbackcore/IPlayerAudioStream.h"
#include "playbackcore/StreamAdapter.h"

#include <engine/SampleInfo.h>

namespace Korvel::Player {

// The player audio stream over an engine audio stream; the sample format is
// read from the stream's format once, at creation.
class AudioStreamNCtoPV final : public StreamAdapter<IPlayerAudioStream, Proc::IStreamAudio> {
public:
    static boost::intrusive_ptr<IPlayerAudioStream> Create(boost::intrusive_ptr<Proc::IStreamAudio> stream);

    boost::intrusive_ptr<Proc::IDataAudio> ReadAudio(unsigned int) override { return stream_->Read(); }
    int GetFormat() override { return sampleInfo_.format; }
    int GetChannels() override { return sampleInfo_.Channels(); }
    int GetFrequency() override { return sampleInfo_.sampleRate; }

private:
    explicit AudioStreamNCtoPV(boost::intrusive_ptr<Proc::IStreamAudio> stream);

    Conf::SampleInfo sampleInfo_;
};

}  // namespace Korvel::Player
