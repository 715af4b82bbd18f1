#pragma once

#include <engine/IMuxerFactory.h>

namespace Korvel::FF {

// The muxer factory on libavformat. Holds no state.
class MuxerFactory final : public Proc::IMuxerFactory {
public:
    boost::intrusive_ptr<Proc::IMuxer> CreateMuxer(const boost::intrusive_ptr<const Conf::IFormatFile>& format,
                                                   const boost::intrusive_ptr<Core::IDataOutput>& output) override;
};

}  // namespace Korvel::FF
