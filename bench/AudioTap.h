#pragma once

// The audio renderer that the device controller links to an audio output,
// followed so that a bench can read the sound's position (FrameTiming.h).
#include <interface/Connection/View.h>
#include <interface/Device/Output.h>

#include <playbackcore/IAudioRenderer.h>

#include <atomic>

namespace Bench {

class AudioTap : public Connection::View<Device::Output<Media::Audio>, Korvel::Player::IAudioRenderer> {
public:
    using AudioOutput = Device::Output<Media::Audio>;

    AudioTap() : PubSub::Agent("AudioTap") {}
    // Links reach the view once it has a source of its own.
    void follow(const AudioOutput* output) { addSource(output); }
    void connectionAdded(const AudioOutput*, const Korvel::Player::IAudioRenderer* target) override {
        renderer = const_cast<Korvel::Player::IAudioRenderer*>(target);
    }
    void connectionRemoved(const AudioOutput*, const Korvel::Player::IAudioRenderer*) override { renderer = nullptr; }

    std::atomic<Korvel::Player::IAudioRenderer*> renderer{nullptr};
};

}  // namespace Bench
