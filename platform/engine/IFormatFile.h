#pragma once

#include <engine/IFormat.h>

#include <string>

namespace Korvel::Conf {

// The description of a container: a tree named TAG_FORMAT_FILE.
class IFormatFile : public IFormat {
public:
    static constexpr const char* TAG_FORMAT_FILE = "FormatFile";
    // The container format identifier (text).
    static constexpr const char* TAG_CONTAINER = "Container";
    // Bytes (whole number).
    static constexpr const char* TAG_FORMAT_FILE_SIZE = "FileSize";
    // The encryption scheme of protected content; empty when there is none.
    static constexpr const char* TAG_ENCRYPTION = "Encryption";

    // Containers a muxer writes. Any FFmpeg muxer name or file extension
    // also serves; image formats write one picture.
    static constexpr const char* FORMAT_MP4 = "mp4";
    static constexpr const char* FORMAT_WEBM = "webm";
    static constexpr const char* FORMAT_MKV = "matroska";
    static constexpr const char* FORMAT_MP3 = "mp3";
    static constexpr const char* FORMAT_WAV = "wav";
    static constexpr const char* FORMAT_PNG = "png";

    // The system's own metadata text stored in the container; empty when
    // there is none.
    virtual std::string GetKorvelSpecificMetadata() const = 0;

protected:
    ~IFormatFile() override = default;
};

}  // namespace Korvel::Conf
