#include "engine/encode/MuxerFactory.h"

#include "engine/IDataOutput.h"
#include "engine/IFormatFile.h"
#include "engine/ProcException.h"
#include "engine/core/Property.h"
#include "engine/encode/Muxer.h"

namespace Korvel::FF {

boost::intrusive_ptr<Proc::IMuxer> MuxerFactory::CreateMuxer(
    const boost::intrusive_ptr<const Conf::IFormatFile>& format,
    const boost::intrusive_ptr<Core::IDataOutput>& output) {
    if (!format || !format->GetProperties().ChildExists(Conf::IFormatFile::TAG_CONTAINER))
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_INVALID_PRESET, "The file format names no container");
    if (!output)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUTPUT_FAILED, "No output file to write");
    return new Muxer(format->GetProperties()[Conf::IFormatFile::TAG_CONTAINER].GetString(), output->GetPath());
}

}  // namespace Korvel::FF
