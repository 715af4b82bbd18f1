#pragma once

#include <logic/Media/SourceController/ChainFactories.h>
#include <logic/Media/SourceController/SourceController.h>

#include <interface/Media/BaseController.h>

#include <engine/IStreamAudio.h>
#include <engine/SampleInfo.h>

#include <deque>

namespace Effect {
class Object;
}

namespace Media {

// Builds the processed stream of an audio clip source over its decoded
// stream: volume and normalisation, the used part at the range's length,
// the clip's audio effects and one gain envelope of the fades and the volume
// keyframes; and its waveform preview. When no step applies the decoded
// stream itself comes back. GUI thread only.
class SourceController::AudioSourceController
    : public Media::BaseController<Media::Audio, Korvel::Proc::IStreamAudio, Korvel::Conf::SampleInfo> {
public:
    explicit AudioSourceController(ChainFactories factories = ChainFactories::engine());
    ~AudioSourceController() override;

    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> buildStream(
        const Media::Source<Media::Audio>* source, const Korvel::Conf::SampleInfo& sampleInfo,
        const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream, const Media::Audio* output,
        long long length) override;
    // A new StaticPreview::WaveformObject with one byte per sample of the
    // preview stream `stream`, read from its start; bytes the stream does
    // not fill are 0.
    StaticPreview::Object* generatePreview(const Media::Source<Media::Audio>* source,
                                           const Korvel::Conf::SampleInfo& sampleInfo,
                                           const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream) override;

private:
    using Stream = boost::intrusive_ptr<Korvel::Proc::IStreamAudio>;

    Stream applyEffects(const std::deque<const Effect::Object*>& effects, Stream stream) const;
    Stream applyEnvelope(const Media::Source<Media::Audio>& source, Stream stream, long long sourceDuration) const;

    const ChainFactories factories;
};

}  // namespace Media
