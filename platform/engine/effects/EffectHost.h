#pragma once

#include <engine/FilterStream.h>
#include <engine/effects/IFilterEffectHost.h>

#include <utility>
#include <vector>

namespace Korvel::FF {

// The effect-host filter over a stream I (IStreamVideo or IStreamAudio) with
// effects E (IEffectVideo or IEffectAudio). Seeks, duration, position and
// statistics are the source's; a video host's format reports the frame size
// its effects make.
template <class I, class E>
class EffectHost final : public Proc::FilterStream<Proc::IFilterEffectHost<I, E>, I> {
public:
    using typename Proc::FilterStream<Proc::IFilterEffectHost<I, E>, I>::Data;
    using typename Proc::FilterStream<Proc::IFilterEffectHost<I, E>, I>::Format;

    explicit EffectHost(boost::intrusive_ptr<I> source);

    void AddEffect(const boost::intrusive_ptr<E>& effect) override;

    boost::intrusive_ptr<Data> Read() override;
    boost::intrusive_ptr<Format> GetFormatCodec() const override;

private:
    using Proc::FilterStream<Proc::IFilterEffectHost<I, E>, I>::source_;

    std::vector<boost::intrusive_ptr<E>> effects_;
};

using EffectHostVideo = EffectHost<Proc::IStreamVideo, Proc::IEffectVideo>;
using EffectHostAudio = EffectHost<Proc::IStreamAudio, Proc::IEffectAudio>;

}  // namespace Korvel::FF
