#pragma once

#include <interface/Capture/Object.h>
#include <interface/Serialize/Declare.h>

#include <string>

namespace Types {
class String;
}

namespace Capture {

// One voice-over recording target. Archives keep only the element; dumps
// list the fields.
class Audio : public Capture::Object<Audio>, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Audio)

public:
    // The values of state.
    enum State : int { Idle = 0, Recording = 1, Failed = 2, Preparing = 3 };

    // Every field; the strings compare by address.
    bool operator==(const Audio& other) const;
    bool operator!=(const Audio& other) const { return !(*this == other); }

    int state = Idle;
    std::string deviceId;
    // Both strings are held by the recording engine.
    const Types::String* filePath = nullptr;
    const Types::String* errorString = nullptr;
    // Elapsed recording time in milliseconds.
    long long duration = 0;
    // An index 0 to 7; another value records as 5.
    int quality = 5;
    // Input volume in percent.
    int volume = 100;
    // Input peak level, 0.0 to 1.0.
    double peakValue = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Capture
