#pragma once

#include <engine/IStream.h>
#include <engine/IStreamProcessor.h>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::Proc {

class IMuxer;

// A processor that encodes `streams` (encoders of the codec factory, in
// the order of the file's streams) and writes them into `muxer`'s file,
// interleaved by time. The file appears at its path only once it is
// complete; a stop or a failure removes what was written. Throws
// ProcException (TE_UNKNOWN) for no streams, a null muxer, or streams or a
// muxer this engine did not make.
boost::intrusive_ptr<IStreamProcessor> CreateStreamProcessor(const std::vector<boost::intrusive_ptr<IStream>>& streams,
                                                             const boost::intrusive_ptr<IMuxer>& muxer);

}  // namespace Korvel::Proc
