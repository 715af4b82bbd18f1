#include "engine/filters/Retimed.h"

#include "engine/IDataAudio.h"
#include "engine/IDataVideo.h"

namespace Korvel::FF {

boost::intrusive_ptr<Proc::IDataVideo> Retimed(boost::intrusive_ptr<Proc::IDataVideo> data, long long time,
                                               long long duration) {
    if (data->GetTime() == time && data->GetDuration() == duration)
        return data;
    if (data->UseCount() > 1)
        return data->RetimedCopy(time, duration);
    data->SetTime(time);
    data->SetDuration(duration);
    return data;
}

boost::intrusive_ptr<Proc::IDataAudio> Retimed(boost::intrusive_ptr<Proc::IDataAudio> data, long long time,
                                               long long duration) {
    if (data->GetTime() == time && data->GetDuration() == duration)
        return data;
    if (data->UseCount() > 1)
        data = data->Copy(0);
    data->SetTime(time);
    data->SetDuration(duration);
    return data;
}

boost::intrusive_ptr<Proc::IDataAudio> FirstSamples(const boost::intrusive_ptr<Proc::IDataAudio>& block, int count) {
    if (count >= block->GetSampleCount())
        return block;
    boost::intrusive_ptr<Proc::IDataAudio> copy = block->Copy(0);
    copy->SetSampleCount(count);
    return copy;
}

}  // namespace Korvel::FF
