#include "engine/effects/EffectHost.h"

#include "engine/core/Property.h"
#include "engine/effects/VideoFrames.h"

#include <utility>

namespace Korvel::FF {

template <class I, class E>
EffectHost<I, E>::EffectHost(boost::intrusive_ptr<I> source)
    : Proc::FilterStream<Proc::IFilterEffectHost<I, E>, I>(std::move(source)) {}

template <class I, class E>
void EffectHost<I, E>::AddEffect(const boost::intrusive_ptr<E>& effect) {
    if (effect)
        effects_.push_back(effect);
}

template <class I, class E>
auto EffectHost<I, E>::Read() -> boost::intrusive_ptr<Data> {
    if (this->IsTerminated())
        return nullptr;
    boost::intrusive_ptr<Data> data = source_->Read();
    for (const auto& effect : effects_) {
        if (!data)
            break;
        effect->Process(data);
    }
    return data;
}

template <>
auto EffectHostAudio::GetFormatCodec() const -> boost::intrusive_ptr<Format> {
    return source_->GetFormatCodec();
}

template <>
auto EffectHostVideo::GetFormatCodec() const -> boost::intrusive_ptr<Format> {
    boost::intrusive_ptr<Format> format = source_->GetFormatCodec();
    if (!format || effects_.empty())
        return format;
    Conf::FrameInfo info = format->GetFrameInfo();
    for (const auto& effect : effects_)
        info = effect->GetOutputFrameInfo(info);
    return WithFrameInfo(format, info);
}

template class EffectHost<Proc::IStreamVideo, Proc::IEffectVideo>;
template class EffectHost<Proc::IStreamAudio, Proc::IEffectAudio>;

}  // namespace Korvel::FF
