#pragma once

#include <engine/IStreamProcessor.h>

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <vector>

namespace Korvel::FF {

class EncodingStream;
class Muxer;

// The stream processor that encodes streams into a file: one thread of its
// own opens the encoders, writes the header, then takes the coded packets
// of the streams in the order of their times and writes them, and at the
// end writes the trailer and puts the file in place. Progress is the time
// written against the longest stream's duration, reported whenever its
// whole percent grows; 100 only once the file is in place. A stop is seen
// between two packets. The run's state lives apart from this object, so a
// handler may let go of the processor from inside an event.
class EncodingProcessor final : public Proc::IStreamProcessor {
public:
    EncodingProcessor(std::vector<boost::intrusive_ptr<EncodingStream>> streams, boost::intrusive_ptr<Muxer> muxer);
    // Stops the run and waits for it, unless called on the run's own thread.
    ~EncodingProcessor() override;

    void Start() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    void WaitUntilStopped() override;
    bool IsRunning() const override;
    int GetProgress() const override;
    long long GetPosition() const override;
    void SetEventsHandler(Proc::IProcessingEvents* handler) override;

private:
    struct Run;
    const std::shared_ptr<Run> d;
};

}  // namespace Korvel::FF
