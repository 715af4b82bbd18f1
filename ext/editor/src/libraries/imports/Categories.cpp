#include "imports/Categories.h"

namespace Import {

const std::string USER_FILES = "user_files";
const std::string SAMPLE_MUSIC = "sample_music";
const std::string SAMPLE_AUDIO = "sample_audio";
const std::string SAMPLE_VIDEO = "sample_video";
const std::string BACKGROUNDS = "backgrounds";

}  // namespace Import
