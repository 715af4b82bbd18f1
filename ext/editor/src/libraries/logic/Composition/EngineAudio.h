#pragma once

#include <logic/Composition/StreamEngine.h>

#include <engine/IFilterAudioMixer.h>
#include <engine/IFilterCutController.h>
#include <engine/IStreamAudio.h>
#include <engine/SampleInfo.h>
#include <engine/compose/IMappedStream.h>
#include <engine/compose/ISmartMapAudio.h>
#include <engine/effects/IEffectAudio.h>

#include <boost/intrusive_ptr.hpp>

#include <QtCore/QList>
#include <QtCore/QMap>

namespace Media {
class Audio;
}

namespace Composition {

// The audio engine. Its chain, input to output:
//   one smart map per key of levelMaps: the crossfading level 48 has a map
//   of its own, every other level shares the map under SHARED_MAP, where
//   the audio-mixer effect sums the clips over a silent base -> levelMixer,
//   which sums the maps (and mixerFiller while it has nothing else) -> cut
//   controller (the consumer's window, re-based to 0) -> output, a lockable
//   stream.
// Clip streams are converted to the output's sample description by the
// maps. Maps are made on first use and stay while the engine lives. Every
// field that holds an engine object holds one reference; the output object
// stays the same for the engine's whole life.
class EngineAudio
    : public StreamEngine<Media::Audio, Korvel::Proc::IStreamAudio, Korvel::Proc::ISmartMapAudio,
                          Korvel::Proc::IMappedStreamAudio> {
public:
    // The linked-audio level, which keeps its own map so that transitions
    // crossfade its clips alone.
    static constexpr int CROSSFADING_LEVEL = 48;
    // The key of the map that every other level shares.
    static constexpr int SHARED_MAP = -1;
    // The mixer level of each input of levelMixer: taken as it is.
    static constexpr int MIXER_LEVEL = 100;

    // Builds the chain for the output `stream->source`; no level map exists
    // yet. Throws std::invalid_argument ("EngineAudio") for a stream without
    // a source and Korvel::Proc::FilterException, logged, when the filter
    // factory makes no mixer or cut controller; the engine's own exceptions
    // pass on.
    explicit EngineAudio(const Stream::Object<Media::Audio, Korvel::Proc::IStreamAudio>* stream);
    ~EngineAudio() override;

    // The levels that keep a map of their own: CROSSFADING_LEVEL.
    QList<int> crossfadingLevels() const;
    // The map of the level's key (the level when it crossfades, else
    // SHARED_MAP), made on first use: locked as often as the engine is and
    // added to levelMixer at MIXER_LEVEL. Throws, with nothing made, when
    // the map cannot be made, locked or mixed.
    boost::intrusive_ptr<Korvel::Proc::ISmartMapAudio> level2map(int level) override;
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> impl() override;
    // Locks output, then every level map in key order; a lock that fails
    // releases the ones taken before it. unlock() releases the maps in key
    // order, then output.
    void lock() override;
    void unlock() override;
    // For a composition of non-zero length: the audio-mixer effect and a
    // silent base over the whole length on a shared map that has clips, and
    // a silent input of levelMixer while it has nothing to last for; the
    // handles go to `fillers` and `effects`. A filler or effect that cannot
    // be made is left out with an error in the log.
    void fixup() override;
    // The output's sample description, which the maps hand out and the
    // clips' streams are built for. Throws std::invalid_argument for a
    // stream without a source.
    Korvel::Conf::SampleInfo sampleInfo() const;
    // Always 0: an audio preview covers the clip from its start.
    long long previewTime(const Media::Source<Media::Audio>* const source) const override;

    // The level maps by key (CROSSFADING_LEVEL or SHARED_MAP).
    QMap<int, boost::intrusive_ptr<Korvel::Proc::ISmartMapAudio>> levelMaps;
    // How many lock() calls are not yet undone; a map made meanwhile is
    // locked as many times, so that unlock() releases it as well.
    int lockDepth = 0;
    boost::intrusive_ptr<Korvel::Proc::IFilterCutControllerAudio> cutController;
    boost::intrusive_ptr<Korvel::Proc::IFilterAudioMixer> levelMixer;
    // A silent whole-length input of levelMixer while no map lasts; null
    // otherwise.
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> mixerFiller;
    // A Korvel::Proc::IStreamAudioLockable.
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> output;
};

}  // namespace Composition
