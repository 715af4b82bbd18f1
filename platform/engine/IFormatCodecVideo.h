#pragma once

#include <engine/FrameInfo.h>
#include <engine/IFormatCodec.h>

namespace Korvel::Conf {

// The description of a video stream: a tree named TAG_FORMAT_CODEC_VIDEO.
class IFormatCodecVideo : public IFormatCodec {
public:
    static constexpr const char* TAG_FORMAT_CODEC_VIDEO = "FormatCodecVideo";
    static constexpr const char* TAG_WIDTH = "Width";
    static constexpr const char* TAG_HEIGHT = "Height";
    // Pixel aspect ratio, first and second term.
    static constexpr const char* TAG_ASPECTX = "AspectX";
    static constexpr const char* TAG_ASPECTY = "AspectY";
    // Frames per second (ratio).
    static constexpr const char* TAG_FPS = "Fps";
    // The stream is a still picture (truth value).
    static constexpr const char* TAG_IMAGE_FLAG = "ImageFlag";

    static constexpr const char* CODEC_ID_MJPEG = "mjpeg";
    static constexpr const char* CODEC_ID_JPEG2000 = "jpeg2000";

    // Width, height and pixel aspect from the tree.
    FrameInfo GetFrameInfo() const;

protected:
    ~IFormatCodecVideo() override = default;
};

}  // namespace Korvel::Conf
