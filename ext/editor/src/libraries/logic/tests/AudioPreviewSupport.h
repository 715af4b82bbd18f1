#pragma once

// The real player path under an audio preview chain: the media chain with
// its composition controller and stream providers, the playback controller
// and the device controller with its SDL audio devices (dummy driver in
// tests), and a witness of the renderer each audio output gets.

#include "CompositionChainSupport.h"

#include <logic/Device/Controller.h>
#include <logic/Playback/Controller.h>

#include <interface/Connection/View.h>
#include <interface/Device/Output.h>

#include <playbackcore/IAudioRenderer.h>

namespace AudioPreviewTests {

// Keeps the renderer that the device controller links to an audio output.
class Renderers : public Connection::View<Device::Output<Media::Audio>, Korvel::Player::IAudioRenderer> {
public:
    Renderers() : PubSub::Agent("Renderers") {}
    void follow(const Device::Output<Media::Audio>* output) { addSource(output); }
    Korvel::Player::IAudioRenderer* of(const Device::Output<Media::Audio>* output) const {
        const auto& targets = connection(output);
        return targets.empty() ? nullptr : const_cast<Korvel::Player::IAudioRenderer*>(*targets.begin());
    }
};

struct Players {
    CompositionTest::Chain chain{Composition::Controller::Providers::Own};
    Device::Controller devices;
    Playback::Controller playbacks;
    Renderers renderers;
};

}  // namespace AudioPreviewTests
