#pragma once

#include "camcardsource/TaskState.h"

#include <grabdefs/ICaptureStream.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel {
class ioPath;
}
namespace Korvel::Proc {
class IStreamAudio;
class IStreamVideo;
}  // namespace Korvel::Proc
namespace Korvel::CaptuRE {
class ICaptureSessionObservable;
}

namespace Korvel::CaptuRE::AVCHD {

using AudioSplitter = boost::intrusive_ptr<IStreamProviderSplitter<Proc::IStreamAudio>>;
using VideoSplitter = boost::intrusive_ptr<IStreamProviderSplitter<Proc::IStreamVideo>>;

// Opens the recording `file` and stores in each given, still empty target a
// splitter over its first usable stream of that kind: the video decoded and
// deinterlaced, the audio decoded. Reading errors go to the observers of
// `observable` when given. Stops at its checkpoints once `state` is
// Cancelled. True when the file was examined to the end; false when
// cancelled, when the container lacks its description, or on an error.
bool GetStreams(const ioPath& file, AudioSplitter* audio, VideoSplitter* video, ICaptureSessionObservable* observable,
                const AtomicTaskState& state);

}  // namespace Korvel::CaptuRE::AVCHD
