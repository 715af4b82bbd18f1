#include "logic/Media/SourceController/SourceController.h"

#include <logic/Media/SourceController/AudioSourceController.h>
#include <logic/Media/SourceController/VideoSourceController.h>

namespace Media {

SourceController::SourceController()
    : video(std::make_unique<VideoSourceController>()), audio(std::make_unique<AudioSourceController>()) {}

SourceController::~SourceController() {
    video.reset();
    audio.reset();
}

}  // namespace Media
