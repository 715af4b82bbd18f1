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
    // The Korvel::PixFmt code an encoder is to take; when missing, it takes
    // its own preferred format.
    static constexpr const char* TAG_PIXEL_FORMAT = "PixelFormat";

    // libx264's options and values, under TAG_CODEC_PARAMS.
    static constexpr const char* TAG_X264_TUNE = "tune";
    static constexpr const char* TAG_X264_PROFILE_MAIN = "main";
    static constexpr const char* TAG_X264_PRESET_FAST = "fast";
    static constexpr const char* TAG_X264_PRESET_ULTRAFAST = "ultrafast";
    static constexpr const char* TAG_X264_TUNE_FILM = "film";
    static constexpr const char* TAG_X264_TUNE_ZEROLATENCY = "zerolatency";

    static constexpr const char* CODEC_ID_MJPEG = "mjpeg";
    static constexpr const char* CODEC_ID_JPEG2000 = "jpeg2000";
    static constexpr const char* CODEC_ID_H264 = "h264";
    static constexpr const char* CODEC_ID_VP8 = "vp8";
    static constexpr const char* CODEC_ID_VP9 = "vp9";
    static constexpr const char* CODEC_ID_PNG = "png";
    static constexpr const char* CODEC_ID_MPEG2VIDEO = "mpeg2video";
    static constexpr const char* CODEC_ID_VC1 = "vc1";
    static constexpr const char* CODEC_ID_WMV3 = "wmv3";
    static constexpr const char* CODEC_ID_H265 = "hevc";

    // Width, height and pixel aspect from the tree.
    FrameInfo GetFrameInfo() const;

protected:
    ~IFormatCodecVideo() override = default;
};

}  // namespace Korvel::Conf
