#pragma once

#include <basekit/IRefCountable.h>
#include <engine/core/Property.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

// Looks at the frames D (IDataVideo, IDataAudio) of a stream one by one and
// gathers a result. Used by one thread at a time.
template <class D>
class IFrameProcessor : public Korvel::IRefCountable {
public:
    virtual void Initialize(const Core::Property& settings) = 0;
    virtual Core::Property GetResult() const = 0;
    virtual void Detect(const boost::intrusive_ptr<D>& frame) = 0;

protected:
    ~IFrameProcessor() override = default;
};

}  // namespace Korvel::Proc
