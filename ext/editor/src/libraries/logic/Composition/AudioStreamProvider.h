#pragma once

#include <logic/Composition/Controller.h>
#include <logic/Composition/EngineAudio.h>
#include <logic/Composition/StreamProvider.h>

#include <interface/Media/Audio.h>

#include <engine/IStreamAudio.h>

namespace Composition {

// Provides the streams of the compositions' audio outputs: each clip's
// processed stream in the output's sample description on its level's map,
// silence in the gaps of the crossfading level and for its disabled clips,
// the transitions as effects on their level's map, the consumer's window,
// and the waveform previews of the ranges.
//
// A clip whose stream cannot be built plays as silence over its range, with
// an error in the log; the rest of the composition is built and published.
//
// Registers with the controller it is given, under the controller's agent
// name. GUI thread only.
class Controller::AudioStreamProvider
    : public StreamProvider<Media::Audio, Korvel::Proc::IStreamAudio, EngineAudio> {
public:
    explicit AudioStreamProvider(Controller& controller);
    ~AudioStreamProvider() override;

protected:
    // The clip's processed stream for the output's sample description and
    // the range's length; silence of that length for a disabled clip on a
    // crossfading level and for a clip whose build fails; null for a
    // disabled clip on any other level, or when no stream was built.
    StreamRef prepareStream(const SlaveType& slave, EngineAudio* engine) override;
    // The waveform of the slave's range, announced to the range's preview
    // links; a range whose request gives no preview or fails is tried again
    // on a later pass.
    bool generatePreview(const SlaveType& slave, EngineAudio* engine) override;
    // The output's sample description on every level map, the level mixer
    // refreshed, the consumer's window on the cut controller.
    void fillSettings(EngineAudio* engine) override;
    // Silence in every gap of each crossfading level, with or without clips
    // on it.
    void fillHoles(EngineAudio* engine) override;
    // The transitions of every level that has clips.
    void fillTransitions(EngineAudio* engine) override;
};

}  // namespace Composition
