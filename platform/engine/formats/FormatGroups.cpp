#include "engine/formats/FormatGroups.h"

#include <map>

namespace Korvel::Conf {

std::vector<std::string> GetSupportedFormatExtensions(const std::string& group) {
    // Formats the engine opens through FFmpeg. DVD files are video files
    // that are imported only from a whole disc.
    static const std::map<std::string, std::vector<std::string>> groups = {
        {FormatIds::GROUP_ALL_VIDEO,
         {"mp4", "m4v", "mov", "avi", "mkv", "webm", "wmv", "asf", "flv", "mpg", "mpeg", "m2v", "mts",
          "m2ts", "ts", "3gp", "3g2", "mod", "tod", "dv", "mxf", "ogv", "vob"}},
        {FormatIds::GROUP_ALL_IMAGES, {"png", "jpg", "jpeg", "jpe", "bmp", "gif", "tif", "tiff", "webp", "tga"}},
        {FormatIds::GROUP_ALL_AUDIO,
         {"mp3", "wav", "m4a", "aac", "flac", "ogg", "oga", "opus", "wma", "aif", "aiff", "ac3", "amr"}},
        {FormatIds::GROUP_DVD, {"vob", "ifo", "bup"}},
    };
    const auto found = groups.find(group);
    return found == groups.end() ? std::vector<std::string>() : found->second;
}

std::string GetFormatExtentionTip(const std::string& group) {
    static const std::map<std::string, std::string> tips = {
        {FormatIds::GROUP_ALL_VIDEO, "*.mp4;*.avi;*.mov;..."},
        {FormatIds::GROUP_ALL_IMAGES, "*.jpeg;*.png;*.bmp;..."},
        {FormatIds::GROUP_ALL_AUDIO, "*.mp3;*.wav;*.m4a;..."},
    };
    const auto found = tips.find(group);
    return found == tips.end() ? std::string() : found->second;
}

}  // namespace Korvel::Conf
