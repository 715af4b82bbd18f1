#include "engine/metadata/Exif.h"

#include "engine/ProcException.h"

#include <cstdint>
#include <cstring>
#include <istream>
#include <sstream>
#include <string>

namespace Korvel::FF {

namespace {

constexpr std::uint16_t orientationTag = 0x0112;
constexpr std::uint16_t typeShort = 3;
constexpr std::uint16_t typeLong = 4;
// An eXIf chunk larger than this is not taken for metadata.
constexpr std::uint32_t largestPngBlock = 16u << 20;

[[noreturn]] void damaged(const std::string& what) {
    KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_INPUT_CORRUPTED, "Damaged EXIF data: " + what);
}

bool readBytes(std::istream& in, void* out, std::size_t count) {
    in.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

std::uint16_t bigEndian16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The numbers of a TIFF structure in its own byte order.
class ByteOrder {
public:
    explicit ByteOrder(bool big) : big_(big) {}

    std::uint16_t u16(const std::uint8_t* p) const {
        return big_ ? bigEndian16(p) : static_cast<std::uint16_t>(p[1] << 8 | p[0]);
    }
    std::uint32_t u32(const std::uint8_t* p) const {
        return big_ ? bigEndian32(p)
                    : std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
    }

private:
    bool big_;
};

// The orientation in the first directory of TIFF data that starts at the
// beginning of `in`.
std::optional<int> tiffOrientation(std::istream& in) {
    std::uint8_t header[8];
    if (!readBytes(in, header, sizeof(header)))
        damaged("no TIFF header");
    if (header[0] != header[1] || (header[0] != 'I' && header[0] != 'M'))
        damaged("unknown byte order");
    const ByteOrder order(header[0] == 'M');
    if (order.u16(header + 2) != 42)
        damaged("not a TIFF structure");
    in.clear();
    in.seekg(order.u32(header + 4));
    std::uint8_t count[2];
    if (!in || !readBytes(in, count, sizeof(count)))
        damaged("directory outside the data");
    for (int i = order.u16(count); i > 0; --i) {
        std::uint8_t entry[12];
        if (!readBytes(in, entry, sizeof(entry)))
            damaged("directory cut short");
        if (order.u16(entry) != orientationTag)
            continue;
        const std::uint16_t type = order.u16(entry + 2);
        if (order.u32(entry + 4) == 0)
            return std::nullopt;
        if (type == typeShort)
            return order.u16(entry + 8);
        if (type == typeLong)
            return static_cast<int>(order.u32(entry + 8) & 0x7FFFFFFF);
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> blockOrientation(std::string block) {
    static const char exifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    if (block.size() >= sizeof(exifHeader) && std::memcmp(block.data(), exifHeader, sizeof(exifHeader)) == 0)
        block.erase(0, sizeof(exifHeader));
    std::istringstream in(std::move(block));
    return tiffOrientation(in);
}

std::string readBlock(std::istream& in, std::size_t size) {
    std::string block(size, '\0');
    if (!readBytes(in, block.data(), size))
        damaged("block cut short");
    return block;
}

// Walks the segments before the picture data for an APP1 "Exif" segment.
std::optional<int> jpegOrientation(std::istream& in) {
    for (;;) {
        if (in.get() != 0xFF)
            return std::nullopt;
        int marker = in.get();
        while (marker == 0xFF)
            marker = in.get();
        if (marker == std::char_traits<char>::eof() || marker == 0xDA || marker == 0xD9)
            return std::nullopt;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        std::uint8_t length[2];
        if (!readBytes(in, length, sizeof(length)) || bigEndian16(length) < 2)
            return std::nullopt;
        std::size_t payload = bigEndian16(length) - 2;
        if (marker == 0xE1 && payload >= 6) {
            char name[6];
            if (!readBytes(in, name, sizeof(name)))
                return std::nullopt;
            payload -= sizeof(name);
            if (std::memcmp(name, "Exif\0\0", sizeof(name)) == 0)
                return blockOrientation(readBlock(in, payload));
        }
        in.seekg(static_cast<std::streamoff>(payload), std::ios::cur);
    }
}

// Walks the chunks for an eXIf chunk.
std::optional<int> pngOrientation(std::istream& in) {
    for (;;) {
        std::uint8_t head[8];
        if (!readBytes(in, head, sizeof(head)))
            return std::nullopt;
        const std::uint32_t length = bigEndian32(head);
        const std::string type(reinterpret_cast<const char*>(head + 4), 4);
        if (type == "IEND")
            return std::nullopt;
        if (type == "eXIf") {
            if (length > largestPngBlock)
                damaged("eXIf chunk too large");
            return blockOrientation(readBlock(in, length));
        }
        in.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur);
    }
}

}  // namespace

std::optional<int> ReadExifOrientation(std::istream& file) {
    std::uint8_t magic[8] = {};
    file.read(reinterpret_cast<char*>(magic), sizeof(magic));
    const std::streamsize size = file.gcount();
    file.clear();
    if (size >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        file.seekg(2);
        return jpegOrientation(file);
    }
    static const std::uint8_t pngMagic[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size == 8 && std::memcmp(magic, pngMagic, sizeof(pngMagic)) == 0)
        return pngOrientation(file);
    if (size >= 4 && ((magic[0] == 'I' && magic[1] == 'I' && magic[2] == 42 && magic[3] == 0) ||
                      (magic[0] == 'M' && magic[1] == 'M' && magic[2] == 0 && magic[3] == 42))) {
        file.seekg(0);
        return tiffOrientation(file);
    }
    return std::nullopt;
}

}  // namespace Korvel::FF
