#include "logic/Device/AudioImpl.h"

#include <soundsink/IAudioOutputDevice.h>
#include <soundsink/IAudioRendererControl.h>

namespace Device {

Controller::AudioImpl::AudioImpl() : PubSub::Agent("Device::Controller") {}

Controller::AudioImpl::~AudioImpl() = default;

int Controller::AudioImpl::deviceVolume(double volume) { return static_cast<int>(volume * 100); }

Korvel::Player::IAudioRendererControl* Controller::AudioImpl::control(const AudioOutput* output) const {
    return controls.value(output).get();
}

void Controller::AudioImpl::outputAdded(const AudioOutput* output) {
    boost::intrusive_ptr<Korvel::Player::IAudioOutputDevice> device = Korvel::Player::CreateAudioOutputDevice();
    boost::intrusive_ptr<Korvel::Player::IAudioRendererControl> control = device->GetControl();
    boost::intrusive_ptr<Korvel::Player::IAudioRenderer> renderer = device->GetRenderer();
    devices.insert(output, device);
    renderers.insert(output, renderer);
    controls.insert(output, control);
    control->SetVolume(deviceVolume(output->volume));
    addConnection(output, renderer.get());
}

void Controller::AudioImpl::outputRemoved(const AudioOutput* output) {
    if (!devices.contains(output))
        return;
    // The players let go of the renderer before the device closes.
    removeConnection(output, renderers.value(output).get());
    removeSource(output);
    renderers.remove(output);
    controls.remove(output);
    devices.remove(output);
}

void Controller::AudioImpl::outputChanged(const AudioOutput* output, const AudioOutput* old) {
    if (!(output->volume == old->volume))
        if (const auto control = controls.value(output))
            control->SetVolume(deviceVolume(output->volume));
}

}  // namespace Device
