#pragma once

#include <engine/StreamBase.h>
#include <engine/effects/IFilterEffectHost.h>

#include <utility>
#include <vector>

namespace Korvel::FF {

// The effect-host filter over a stream I (IStreamVideo or IStreamAudio) with
// effects E (IEffectVideo or IEffectAudio). Seeks, duration, position and
// statistics are the source's; a video host's format reports the frame size
// its effects make.
template <class I, class E>
class EffectHost final : public Proc::StreamBase<Proc::IFilterEffectHost<I, E>> {
public:
    using Data = typename decltype(std::declval<I&>().Read())::element_type;
    using Format = typename decltype(std::declval<const I&>().GetFormatCodec())::element_type;

    explicit EffectHost(boost::intrusive_ptr<I> source);

    void AddEffect(const boost::intrusive_ptr<E>& effect) override;

    long long GetDuration() const override { return source_->GetDuration(); }
    long long GetPosition() override { return source_->GetPosition(); }
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override { source_->DoSeek(); }
    bool GetSeekResult() override { return source_->GetSeekResult(); }
    Core::Property GetStatistic() const override;
    void ReleaseInternalData() override { source_->ReleaseInternalData(); }
    boost::intrusive_ptr<Data> Read() override;
    boost::intrusive_ptr<Format> GetFormatCodec() const override;

private:
    const boost::intrusive_ptr<I> source_;
    std::vector<boost::intrusive_ptr<E>> effects_;
};

using EffectHostVideo = EffectHost<Proc::IStreamVideo, Proc::IEffectVideo>;
using EffectHostAudio = EffectHost<Proc::IStreamAudio, Proc::IEffectAudio>;

}  // namespace Korvel::FF
