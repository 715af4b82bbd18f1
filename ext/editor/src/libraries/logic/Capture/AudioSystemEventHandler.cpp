#include "logic/Capture/AudioSystemEventHandler.h"

#include <QtCore/QMetaObject>

namespace Capture {

AudioSystemEventHandler::AudioSystemEventHandler() : PubSub::Agent("AudioSystemEventHandler") {}

void AudioSystemEventHandler::OnDeviceListChanged() {
    QMetaObject::invokeMethod(
        this, [] { PubSub::publish(AudioDeviceListRequest()); }, Qt::QueuedConnection);
}

}  // namespace Capture
