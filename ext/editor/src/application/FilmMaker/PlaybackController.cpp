#include "FilmMaker/PlaybackController.h"

#include <interface/Timeline/Clip.h>

namespace FilmMaker {

PlaybackController::PlaybackController() : PubSub::Agent("PlaybackController") {
    setComposition(&previewComposition());
}

PlaybackController::~PlaybackController() = default;

void PlaybackController::play(const Timeline::Clip* clip, long long position) {
    if (!clip)
        return;
    currentClip_ = clip;
    playFile(clip->file, clip->volume, position);
}

void PlaybackController::stop() {
    stopPreview();
    const Timeline::Clip* clip = currentClip_;
    currentClip_ = nullptr;
    Q_EMIT stopped(clip);
}

void PlaybackController::setPlayingPosition(long long position) {
    seekPreview(position);
}

void PlaybackController::reconnect(const Timeline::Clip* clip) {
    relink(clip ? clip->file : nullptr, clip ? clip->volume : 100);
}

void PlaybackController::playerMoved(long long position) {
    if (currentClip_)
        Q_EMIT playbackTimeChanged(currentClip_, position, previewLength());
}

}  // namespace FilmMaker
