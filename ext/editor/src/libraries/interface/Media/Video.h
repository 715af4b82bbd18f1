#pragma once

#include <interface/Media/Object.h>
#include <interface/Serialize/Declare.h>

namespace Media {

// A video format: frame size, frame rate, pixel aspect and how frames of
// another size are fitted.
class Video : public Media::Object, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Video)

public:
    // How sources of another size fill the frame.
    enum ResizeMode : int { Letterbox = 0, Stretch = 1, Crop = 2 };

    // The archived fields; forExport does not count.
    bool operator==(const Video& other) const;
    bool operator!=(const Video& other) const { return !(*this == other); }

    int width = 1920;
    int height = 1080;
    int frameRateN = 30000;
    int frameRateD = 1001;
    int aspectX = 1;
    int aspectY = 1;
    // Values outside the three modes are kept as read.
    ResizeMode resizeMode = Letterbox;
    // Set by users of the format when it is rendered for export; dumps show
    // it, archives do not keep it.
    bool forExport = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Media
