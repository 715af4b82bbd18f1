#pragma once

#include <interface/Capture/Messages.h>
#include <interface/PubSub/Publisher.h>

#include <sounddevices/AudioDeviceManager.h>

#include <QtCore/QObject>

namespace Capture {

// Asks for a new device list, on the GUI thread, whenever the set of audio
// inputs changes. Lives on the thread that creates it.
class AudioSystemEventHandler : public QObject,
                                public Korvel::AudIO::IAudioDeviceManagerObserver,
                                public PubSub::Publisher<AudioDeviceListRequest> {
public:
    AudioSystemEventHandler();

    // Called on any thread.
    void OnDeviceListChanged() override;
};

}  // namespace Capture
