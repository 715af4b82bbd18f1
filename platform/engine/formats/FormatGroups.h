#pragma once

#include <string>
#include <vector>

namespace Korvel::Conf {

// Identifiers of the format library: groups of file formats, container and
// image formats, codecs. Format identifiers double as file extensions.
namespace FormatIds {
inline constexpr const char* GROUP_ALL_VIDEO = "AllVideo";
inline constexpr const char* GROUP_ALL_IMAGES = "AllImages";
inline constexpr const char* GROUP_ALL_AUDIO = "AllAudio";
inline constexpr const char* GROUP_DVD = "DVD";

inline constexpr const char* FORMAT_WAV = "wav";
inline constexpr const char* FORMAT_PNG = "png";
inline constexpr const char* FORMAT_MP4 = "mp4";

inline constexpr const char* CODEC_ID_PCM_S16LE = "pcm_s16le";
}  // namespace FormatIds

// The bare extensions (no dot, lower case) of the formats of a group, in the
// library's order; empty for an unknown group.
std::vector<std::string> GetSupportedFormatExtensions(const std::string& group);

// A short hint of the group's best-known formats, such as "*.mp4;*.avi;...";
// empty for a group without one.
std::string GetFormatExtentionTip(const std::string& group);

}  // namespace Korvel::Conf
