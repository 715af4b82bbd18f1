#pragma once

#include <engine/FilterStream.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <deque>

namespace Korvel::FF {

// Plays a stream backwards: source time s shows at output time
// duration - s. It works back through the source in chunks: it seeks to
// a chunk's start, decodes up to the chunk's end, and hands the chunk out
// last to first, holding at most `cacheSize` frames or blocks at once.
// Audio blocks come out with their samples reversed. I is
// Proc::IStreamVideo or Proc::IStreamAudio.
template <class I>
class Reverse final : public Proc::FilterStream<I> {
public:
    using typename Proc::FilterStream<I>::Data;

    // `cacheSize` above 0.
    Reverse(boost::intrusive_ptr<I> source, int cacheSize);

    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Data> Read() override;

private:
    // Goes to output time `time`.
    void restart(long long time);
    // Decodes the chunk before `chunkEnd_`, moving back until one holds data
    // or the source's start is reached.
    void fillChunk();

    const std::size_t cacheSize_;
    // The source duration the output times mirror.
    long long duration_ = 0;
    // Source data of the chunk, in source order; handed out from the back.
    std::deque<boost::intrusive_ptr<Data>> chunk_;
    // Source time where the next chunk ends, and the source time one chunk
    // spans, learnt from the data.
    long long chunkEnd_ = 0;
    long long chunkLength_ = 0;
    long long seekTo_ = 0;
};

}  // namespace Korvel::FF
