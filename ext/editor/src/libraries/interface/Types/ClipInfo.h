#pragma once

#include <interface/Serialize/Declare.h>

namespace Types {

// Where a clip goes: the track type and level, and for a picture-in-picture
// clip its corner and scale. Archives keep only the body, so a clip info
// read back has its defaults; dumps list every field.
class ClipInfo : public Serialize::ISerializable {
    SERIALIZE_DECLARE(ClipInfo)

public:
    enum Position { None = 0, BottomRight = 1, TopRight = 2, TopLeft = 3, BottomLeft = 4 };

    int type = 0;
    int trackLevel = 0;
    Position position = None;
    double pipScale = 1.0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Types
