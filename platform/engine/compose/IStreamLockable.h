#pragma once

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

// A stream I (IStreamVideo or IStreamAudio) that several threads may use:
// every operation (Read, RequestSeek, DoSeek, GetSeekResult, GetPosition,
// GetDuration, GetFormatCodec, ReleaseInternalData, GetStatistic) runs under
// the stream's own recursive mutex, and Lock() holds the other threads off
// across several calls, e.g. while the streams under it are rebuilt. The
// thread that holds the lock may go on using the stream; Lock may nest, and
// each Lock takes one Unlock on the same thread.
template <class I>
class IStreamLockable : public I {
public:
    // A lockable stream over `input`, which it holds and passes every
    // operation to. Throws std::invalid_argument ("IStreamVideoLockable" or
    // "IStreamAudioLockable") for a null input.
    static boost::intrusive_ptr<IStreamLockable> Create(const boost::intrusive_ptr<I>& input);

    virtual void Lock() = 0;
    virtual void Unlock() = 0;

protected:
    ~IStreamLockable() override = default;
};

using IStreamVideoLockable = IStreamLockable<IStreamVideo>;
using IStreamAudioLockable = IStreamLockable<IStreamAudio>;

extern template class IStreamLockable<IStreamVideo>;
extern template class IStreamLockable<IStreamAudio>;

}  // namespace Korvel::Proc
