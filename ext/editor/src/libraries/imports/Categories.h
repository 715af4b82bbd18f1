#pragma once

#include <string>

// Category keys of the import collection; each is the category's identifier
// and the translation key of its shown name.
namespace Import {

extern const std::string USER_FILES;
extern const std::string SAMPLE_MUSIC;
extern const std::string SAMPLE_AUDIO;
extern const std::string SAMPLE_VIDEO;
extern const std::string BACKGROUNDS;

}  // namespace Import
