#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvel::AudIO {

// One audio input as the system lists it.
struct AudioDeviceInfo {
    std::string uid;
    std::string name;
    // A loop-back or screen grabber rather than a microphone.
    bool grabber = false;
    // Device flags; inputs carrying the value 2 are offered last.
    int flags = 0;
};

// Interleaved signed 16-bit samples at this rate and channel count.
struct CaptureFormat {
    int sampleRate = 44100;
    int channels = 2;
};

// Receives what an open input captures, on the backend's own thread.
class ICaptureSink {
public:
    virtual ~ICaptureSink() = default;
    virtual void OnSamples(const std::int16_t* samples, int frames) = 0;
    // The input broke; nothing more arrives.
    virtual void OnError(const std::string& text) = 0;
};

// An open input; destroying it closes the input and returns only once no
// call into the sink runs any more.
class IAudioCapture {
public:
    virtual ~IAudioCapture() = default;
};

// What lists and opens the system's inputs: SDL's capture devices, or a
// fake in tests.
class IAudioInputBackend {
public:
    virtual ~IAudioInputBackend() = default;
    virtual std::vector<AudioDeviceInfo> Inputs() = 0;
    // Starts capturing into `sink`; throws Korvel::Exception when the input
    // cannot be opened.
    virtual std::unique_ptr<IAudioCapture> Open(const AudioDeviceInfo& device, const CaptureFormat& format,
                                                ICaptureSink& sink) = 0;
};

}  // namespace Korvel::AudIO
