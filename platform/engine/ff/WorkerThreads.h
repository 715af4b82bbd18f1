#pragma once

#include <engine/core/WaitedOnThread.h>

namespace Korvel::FF {

// The cores the calling thread may run on, by its affinity mask: fewer
// than the machine has under taskset or a container's CPU set.
int UsableCores();

// The threads that one decoder or one scaler context shares its work out
// to in the background (thumbnails, film strips, waveforms, analysis): one
// per core, at most four. Each holds a copy of the context's state and
// buffers, and beyond a few they add little to the speed of one stream.
int WorkerThreads();

// The frame threads of a decoder a user waits on (the player, an export):
// one per core, at most eight. Each holds a context and frames of its own,
// some 6 MB at 1080p, and the player keeps several such decoders open while
// a timeline is edited; past eight a stream decodes only a little faster.
int WaitedOnThreads();

// A decoder's thread count for the calling thread: WaitedOnThreads() where
// a user waits on its frames, else WorkerThreads().
int DecoderThreads();

}  // namespace Korvel::FF
