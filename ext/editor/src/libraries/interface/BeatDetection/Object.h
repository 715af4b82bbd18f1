#pragma once

#include <interface/Serialize/Declare.h>

#include <map>

namespace BeatDetection {

// The rhythm of an audio source: beat time in microseconds to beat
// strength, and the minimum distance between shown beats in milliseconds.
class Object : public Serialize::ISerializable {
    SERIALIZE_DECLARE(Object)

public:
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    long long interval = 2000;
    std::map<long long, double> beats;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace BeatDetection
