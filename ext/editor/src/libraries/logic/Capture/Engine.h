#pragma once

#include "logic/Capture/Controller.h"

#include <interface/Types/String.h>

#include <engine/IProcessingEvents.h>

#include <boost/intrusive_ptr.hpp>

#include <exception>
#include <memory>
#include <mutex>

namespace Korvel::AudIO {
class AudioReader;
}
namespace Korvel::Proc {
class IStreamAudio;
class IStreamProcessor;
}
namespace Korvel::Time {
class IChronometer;
}

namespace Capture {

// The recording of one object: its open input, the processor that writes
// the file, the file's path, the error text to show and the chronometer.
// The processor's failure is kept apart from the error text, so a request
// that clears the text never hides it. Destroying a recording engine
// finishes its file.
class Controller::Engine final : public Korvel::Proc::IProcessingEvents {
public:
    Engine();
    ~Engine() override;

    // Clears the error text and applies the object's volume to its input.
    void configure(const Audio& audio);
    // Checks the input; a missing one fails `audio`.
    void prepare(Audio& audio);
    // Opens the input and starts writing a new file; a failure fails
    // `audio` and leaves no file.
    void start(Audio& audio);
    // Ends the recording: the input closes, the file is finished. When the
    // processor failed meanwhile, the file is gone and the failure is
    // taken into the error text; false then.
    bool stop();
    // While recording: true once the processor has failed; the failure is
    // then in the error text and the file gone.
    bool failed();

    // Milliseconds since the input started capturing.
    long long elapsed() const;

    std::shared_ptr<Korvel::AudIO::AudioReader> reader;
    boost::intrusive_ptr<Korvel::Proc::IStreamProcessor> processor;
    Types::String filePath;
    Types::String errorString;
    std::shared_ptr<const Korvel::Time::IChronometer> clock;

    void OnException(std::exception_ptr error) override;
    void OnProgress(int, long long, long long, int, int) override {}
    void OnStart() override {}
    void OnPause() override {}
    void OnResume() override {}
    void OnStop() override {}

private:
    void startRecording(const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream);
    void fail(Audio& audio, const std::exception_ptr& error);
    bool takeFailure();
    void release();

    std::mutex mutex;  // protects failure, set on the processor's thread
    std::exception_ptr failure;
};

}  // namespace Capture
