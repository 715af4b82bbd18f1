#include "playbackcore/StreamAdapter.h"

#include <basekit/Exception.h>
#include <engine/IStream.h>

#include <glog/logging.h>

namespace Korvel::Player {

bool SeekEngineStream(Proc::IStream& stream, long long time) {
    try {
        const long long end = stream.GetDuration();
        stream.RequestSeek(end > time ? time : end - 1000, nullptr);
        stream.DoSeek();
        return true;
    } catch (const Korvel::Exception& e) {
        LOG(WARNING) << "A player stream could not seek to " << time << ": " << e.what();
        return false;
    }
}

}  // namespace Korvel::Player
