#include "engine/compose/LockableStream.h"

#include "engine/core/Property.h"

#include <basekit/Exception.h>

#include <stdexcept>
#include <type_traits>

namespace Korvel::Proc {

template <class I>
boost::intrusive_ptr<IStreamLockable<I>> IStreamLockable<I>::Create(const boost::intrusive_ptr<I>& input) {
    if (!input)
        BOOST_THROW_EXCEPTION(Korvel::AddStack<std::invalid_argument>(
            std::is_same_v<I, IStreamVideo> ? "IStreamVideoLockable" : "IStreamAudioLockable"));
    return new FF::LockableStream<I>(input);
}

template class IStreamLockable<IStreamVideo>;
template class IStreamLockable<IStreamAudio>;

}  // namespace Korvel::Proc
