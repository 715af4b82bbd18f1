#pragma once

#include <interface/Capture/Audio.h>
#include <interface/Message/Types/Message.h>

#include <deque>
#include <map>
#include <string>

// The list of audio inputs. Both messages carry no routing object: they
// reach the endpoints subscribed to every Capture::Audio.
namespace Capture {

// Asks for the list; answered within the publishing call.
class AudioDeviceListRequest : public Message::Types::Request<Audio> {
public:
    AudioDeviceListRequest() : Request(nullptr) {}
};

class AudioDeviceListNotification : public Message::Types::Notification<Audio> {
public:
    AudioDeviceListNotification(const std::map<std::string, std::string>& devices,
                                const std::deque<std::string>& order)
        : Notification(nullptr), devices(devices), order(order) {}

    // Identifier to name, one entry per input device.
    std::map<std::string, std::string> devices;
    // The identifiers in the order in which they are offered.
    std::deque<std::string> order;
};

}  // namespace Capture
