#pragma once

namespace Korvel::FF {

// The threads that one decoder or one scaler context shares its work out
// to: one per core, at most four. Each holds a copy of the context's state
// and buffers, and beyond a few they add little to the speed of one stream.
int WorkerThreads();

}  // namespace Korvel::FF
