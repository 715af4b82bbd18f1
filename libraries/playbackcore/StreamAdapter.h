#pragma once

#include <boost/intrusive_ptr.hpp>

#include <utility>

namespace Korvel::Proc {
class IStream;
}

namespace Korvel::Player {

// Seeks an engine stream to `time`, or to 1000 µs before its end when `time`
// is at or past it; false when the engine throws.
bool SeekEngineStream(Proc::IStream& stream, long long time);

// What the video and audio adapters share: an engine stream of type Stream
// behind a player stream interface I.
template <class I, class Stream>
class StreamAdapter : public I {
public:
    bool Seek(long long time) override { return SeekEngineStream(*stream_, time); }
    long long GetCurTime() override { return stream_->GetPosition(); }
    long long GetDuration() const override { return stream_->GetDuration(); }
    bool HasData() override { return GetDuration() != 0; }
    boost::intrusive_ptr<Stream> GetInternal() const override { return stream_; }

protected:
    explicit StreamAdapter(boost::intrusive_ptr<Stream> stream) : stream_(std::move(stream)) {}

    const boost::intrusive_ptr<Stream> stream_;
};

}  // namespace Korvel::Player
