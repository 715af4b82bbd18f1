#pragma once

#include <engine/IMuxer.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Conf {
class IFormatFile;
}
namespace Korvel::Core {
class IDataOutput;
}

namespace Korvel::Proc {


// Makes muxers. Safe from any thread.
class IMuxerFactory {
public:
    virtual ~IMuxerFactory() = default;

    // A muxer of the container that `format` names (IFormatFile::
    // TAG_CONTAINER) writing to `output`. Creates the output's temporary
    // file at once, so an unusable path fails here. Throws ProcException:
    // TE_INVALID_PRESET for an unknown container, TE_OUTPUT_FAILED (naming
    // the path) when the file cannot be created, TE_NO_SPACE_LEFT.
    virtual boost::intrusive_ptr<IMuxer> CreateMuxer(const boost::intrusive_ptr<const Conf::IFormatFile>& format,
                                                     const boost::intrusive_ptr<Core::IDataOutput>& output) = 0;
};

}  // namespace Korvel::Proc
