#pragma once

#include <logic/Playback/AudioPreviewChain.h>

#include <interface/CompositionProvider/CompositionProvider.h>

namespace Timeline {
class Clip;
}

namespace FilmMaker {

// Plays the sound of one opened music clip at a time from a position,
// through an audio preview chain of its own, and reports the position
// while the player moves it. The caller starts an item with stop() then
// play(); the played clip must outlive its playing. GUI thread only.
class PlaybackController : public CompositionProvider, public Playback::AudioPreviewChain {
    Q_OBJECT

public:
    PlaybackController();
    // Stops the player without emitting stopped.
    ~PlaybackController() override;

    // Plays the clip's file from `position` ms at the clip's volume of now.
    void play(const Timeline::Clip* clip, long long position);
    // Stops and emits stopped with the clip that was playing (null when none).
    void stop();
    // Moves the playhead while a clip plays; reports nothing.
    void setPlayingPosition(long long position);
    // Links the source to the clip's sound; a null clip, or one without an
    // opened file, leaves it unlinked.
    void reconnect(const Timeline::Clip* clip);

    const Timeline::Clip* playingClip() const { return currentClip_; }

Q_SIGNALS:
    // The player moved the playhead of `clip` to `position` ms of the file,
    // which lasts `duration` ms; position == duration is the file's end.
    void playbackTimeChanged(const Timeline::Clip* clip, long long position, long long duration);
    void stopped(const Timeline::Clip* clip);

protected:
    void playerMoved(long long position) override;

private:
    const Timeline::Clip* currentClip_ = nullptr;
};

}  // namespace FilmMaker
