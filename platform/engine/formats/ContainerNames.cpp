#include "engine/formats/ContainerNames.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cctype>
#include <fstream>

namespace Korvel::Conf {

namespace {

const char* const isoFamily = "mov,mp4,m4a,3gp,3g2,mj2";
const char* const mp4Name = "MP4";
const char* const movName = "QuickTime / MOV";
const char* const threeGpName = "3GP";

// The major brand of the file's leading "ftyp" box; empty without one.
std::string majorBrand(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char head[12] = {};
    if (!file.read(head, sizeof head) || std::string(head + 4, 4) != "ftyp")
        return {};
    return std::string(head + 8, 4);
}

const char* nameOfBrand(const std::string& brand) {
    if (brand == "qt  ")
        return movName;
    if (brand.compare(0, 3, "3gp") == 0 || brand.compare(0, 3, "3g2") == 0)
        return threeGpName;
    for (const char* mp4 : {"isom", "iso2", "iso3", "iso4", "iso5", "iso6", "mp41", "mp42", "avc1", "dash", "M4V ",
                            "M4A ", "M4B ", "M4P ", "f4v "})
        if (brand == mp4)
            return mp4Name;
    return nullptr;
}

const char* nameOfExtension(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return nullptr;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "mp4" || extension == "m4v" || extension == "m4a")
        return mp4Name;
    if (extension == "mov" || extension == "qt")
        return movName;
    if (extension == "3gp" || extension == "3g2")
        return threeGpName;
    return nullptr;
}

}  // namespace

std::string ReadableContainerName(const std::string& container) {
    void* opaque = nullptr;
    while (const AVInputFormat* demuxer = av_demuxer_iterate(&opaque))
        if (container == demuxer->name)
            return demuxer->long_name && *demuxer->long_name ? demuxer->long_name : container;
    return container;
}

std::string ReadableFileFormatName(const std::string& container, const std::string& path) {
    if (container == isoFamily) {
        if (const char* name = nameOfBrand(majorBrand(path)))
            return name;
        if (const char* name = nameOfExtension(path))
            return name;
    }
    return ReadableContainerName(container);
}

}  // namespace Korvel::Conf
