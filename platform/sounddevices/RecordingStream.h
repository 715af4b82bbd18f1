#pragma once

#include <engine/IStreamAudio.h>
#include <engine/StreamBase.h>

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace Korvel::AudIO {

class AudioReader;

// The live stream of a reader for the processing engine: packed signed
// 16-bit blocks stamped by the samples handed out so far. Read waits for
// the input and returns null once the reader has stopped and its queue is
// empty, so an encoder over it finishes its file; it throws when the input
// broke.
class RecordingStream final : public Proc::StreamBase<Proc::IStreamAudio> {
public:
    static boost::intrusive_ptr<RecordingStream> Create(std::shared_ptr<AudioReader> reader);

    // Starts the reader.
    void Start();

    boost::intrusive_ptr<Proc::IDataAudio> Read() override;
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override { return format_; }
    long long GetDuration() const override { return 0; }
    long long GetPosition() override;
    // Frames handed out so far.
    long long GetFrameCount() const { return frames_; }

private:
    explicit RecordingStream(std::shared_ptr<AudioReader> reader);

    const std::shared_ptr<AudioReader> reader_;
    const boost::intrusive_ptr<const Conf::IFormatCodecAudio> format_;
    long long frames_ = 0;
};

}  // namespace Korvel::AudIO
