#pragma once

#include <interface/Serialize/Declare.h>
#include <interface/Types/ClipInfo.h>

#include <map>

namespace FilePreset {

// The screen-capture layout hints found in one recording: where each video
// and audio track of the file goes, by the track's position in the file's
// lists. Nothing of it is archived ("FilePreset::Preset" has an empty body
// and is never created by name); dumps list both maps.
class Preset : public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE_OPERATIONS

public:
    bool operator==(const Preset& other) const;
    bool operator!=(const Preset& other) const { return !(*this == other); }

    std::map<int, Types::ClipInfo> video2info;
    std::map<int, Types::ClipInfo> audio2info;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace FilePreset
