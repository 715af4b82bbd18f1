#pragma once

namespace Korvel::FF {

// The threads that one decoder or one scaler context shares its work out
// to in the background (thumbnails, film strips, waveforms, analysis): one
// per core, at most four. Each holds a copy of the context's state and
// buffers, and beyond a few they add little to the speed of one stream.
int WorkerThreads();

// Marks the calling thread, while the object lives, as one whose frames a
// user waits on: the player's, an export's. Decoders and scalers opened on
// it use every core, as FFmpeg does by default.
class WaitedOnThread {
public:
    WaitedOnThread();
    ~WaitedOnThread();
    WaitedOnThread(const WaitedOnThread&) = delete;
    WaitedOnThread& operator=(const WaitedOnThread&) = delete;

    static bool IsCurrent();
};

// A decoder's thread count for the calling thread: 0, FFmpeg's own choice
// of one per core, where a user waits on its frames; else WorkerThreads().
int DecoderThreads();
// A scaler's thread count for the calling thread: one per core where a user
// waits on its frames, else WorkerThreads().
int ScalerThreads();

}  // namespace Korvel::FF
