#pragma once

#include <logic/Device/Controller.h>

#include <interface/Connection/View.h>

#include <playbackcore/IAudioRenderer.h>

#include <QtCore/QMap>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Player {
class IAudioOutputDevice;
class IAudioRendererControl;
}  // namespace Korvel::Player

namespace Device {

using AudioOutput = Output<Media::Audio>;

// One audio device per audio output, linked to the output as its renderer,
// its volume following the output's.
class Controller::AudioImpl : public Connection::View<AudioOutput, Korvel::Player::IAudioRenderer> {
public:
    AudioImpl();
    ~AudioImpl() override;

    void outputAdded(const AudioOutput* output);
    void outputRemoved(const AudioOutput* output);
    void outputChanged(const AudioOutput* output, const AudioOutput* old);

    Korvel::Player::IAudioRendererControl* control(const AudioOutput* output) const;

private:
    static int deviceVolume(double volume);

    QMap<const AudioOutput*, boost::intrusive_ptr<Korvel::Player::IAudioOutputDevice>> devices;
    QMap<const AudioOutput*, boost::intrusive_ptr<Korvel::Player::IAudioRenderer>> renderers;
    QMap<const AudioOutput*, boost::intrusive_ptr<Korvel::Player::IAudioRendererControl>> controls;
};

}  // namespace Device
