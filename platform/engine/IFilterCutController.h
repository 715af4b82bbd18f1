#pragma once

#include <basekit/IRefCountable.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

class IStreamAudio;
class IStreamVideo;
class SettingsFilterCutController;

// Cuts parts out of a stream. Made by the filter factory from settings,
// then connected to its input, which gives the cut stream. I is
// IStreamVideo or IStreamAudio.
template <class I>
class IFilterCutController : public Korvel::IRefCountable {
public:
    // Takes a copy of the parts to keep. The cut stream starts again from
    // its time 0 at its next read, unless a seek comes first. No thread may
    // read the cut stream meanwhile.
    virtual void SetSettings(const SettingsFilterCutController& settings) = 0;
    // The cut stream over `input`; a later call makes a new stream over its
    // own input, and SetSettings then reaches that one. Null for a null input.
    virtual boost::intrusive_ptr<I> Connect(const boost::intrusive_ptr<I>& input) = 0;

protected:
    ~IFilterCutController() override = default;
};

using IFilterCutControllerVideo = IFilterCutController<IStreamVideo>;
using IFilterCutControllerAudio = IFilterCutController<IStreamAudio>;

}  // namespace Korvel::Proc
