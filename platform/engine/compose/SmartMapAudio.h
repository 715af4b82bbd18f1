#pragma once

#include <engine/compose/ISmartMapAudio.h>
#include <engine/compose/SmartMapCore.h>

#include <memory>
#include <vector>

namespace Korvel::FF {

class AudioConverter;

// An audio layer's read state: its samples converted to the map's
// description, queued in the converter.
struct AudioCursor {
    AudioCursor();
    ~AudioCursor();
    AudioCursor(AudioCursor&&) noexcept;
    AudioCursor& operator=(AudioCursor&&) noexcept;

    std::unique_ptr<AudioConverter> converter;
    // The layer's number of the next sample the queue hands out.
    long long next = 0;
    // The first block has been read since the layer was placed.
    bool started = false;
    // The layer's stream has no more blocks.
    bool ended = false;

    void Reset() {
        started = false;
        ended = false;
    }
};

struct AudioMapKind {
    using Map = Proc::ISmartMapAudio;
    using Stream = Proc::IStreamAudio;
    using Handle = Proc::IMappedStreamAudio;
    using Effect = Proc::IEffectAudio;
    using Layers = Proc::IEffectAudioLayers;
    using Data = Proc::IDataAudio;
    using Cursor = AudioCursor;

    // Audio reads on from the sought stream: the converter follows the map's
    // description, known only at the read.
    static void Prime(Stream&, Cursor&, long long, long long, long long) {}
};

// The audio smart map; its blocks are at most BLOCK samples long.
class SmartMapAudio final : public SmartMapCore<AudioMapKind> {
public:
    static constexpr int BLOCK = 1024;

    void SetSampleInfo(const Conf::SampleInfo& info) override;
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override;

private:
    boost::intrusive_ptr<Proc::IDataAudio> readAt(long long time) override;
    // The description blocks come out in: the one set, else the bottom layer's.
    Conf::SampleInfo target() const;
    // `count` samples of the layer from the map's sample `first` on.
    boost::intrusive_ptr<Proc::IDataAudio> samplesOf(Layer& layer, long long first, int count,
                                                     const Conf::SampleInfo& info);
    // `count` silent samples.
    boost::intrusive_ptr<Proc::IDataAudio> silence(const Conf::SampleInfo& info, int count);

    Conf::SampleInfo info_;
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> format_;
    // A block of silence whose samples the handed-out silent blocks share.
    boost::intrusive_ptr<Proc::IDataAudio> silence_;
    // Reused from read to read.
    std::vector<Layer*> active_;
    std::vector<boost::intrusive_ptr<Proc::IDataAudio>> blocks_;
};

}  // namespace Korvel::FF
