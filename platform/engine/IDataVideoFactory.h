#pragma once

#include <engine/FrameInfo.h>
#include <engine/PixFmt.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

class IDataVideo;

// Makes engine frames, for code outside the engine that paints pictures into
// them.
class IDataVideoFactory {
public:
    virtual ~IDataVideoFactory() = default;

    // A new frame of that format and size whose pixels are undefined, at time
    // 0 with duration 0; the caller holds the only reference. Throws as
    // DataVideoFF::Create.
    virtual boost::intrusive_ptr<IDataVideo> Create(PixFmt format, const Conf::FrameInfo& info) const = 0;
};

}  // namespace Korvel::Proc
