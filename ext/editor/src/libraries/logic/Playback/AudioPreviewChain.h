#pragma once

#include <interface/Composition/CompositionView.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Composition/RangeView.h>
#include <interface/Connection/View.h>
#include <interface/Device/Output.h>
#include <interface/Device/View.h>
#include <interface/Media/Source.h>
#include <interface/Playback/Object.h>
#include <interface/Playback/View.h>

namespace Media {
class File;
}

namespace Playback {

// A private player for the sound of one media file at a time: a
// composition with one range linked to an audio source, a playback object
// and an audio output, all registered with their owners through the object
// views when constructed and withdrawn when destroyed. The project's
// composition and the main player are never touched.
//
// The most-derived class names the agent. It hears of the chain through
// playerMoved (playhead moves made by the player, never the chain's own)
// and previewPlaybackChanged. GUI thread only; every request is answered
// before the call that sends it returns.
class AudioPreviewChain : public Playback::View,
                          public Composition::RangeView,
                          public Connection::View<Composition::Range, Media::Source<Media::Audio>>,
                          public Composition::CompositionView,
                          public Device::View<Media::Audio> {
public:
    AudioPreviewChain();
    // Stops the player and removes the output, the playback, the
    // composition and the range, in this order.
    ~AudioPreviewChain() override;

    AudioPreviewChain(const AudioPreviewChain&) = delete;
    AudioPreviewChain& operator=(const AudioPreviewChain&) = delete;

    // Spans the ranges over the whole file, relinks the source to its sound
    // at `volume` percent, puts the playhead at `position` ms and plays.
    void playFile(const Media::File* file, int volume, long long position);
    // Links the source to the file's sound at `volume` percent; a null file,
    // or one without composition, leaves the source unlinked.
    void relink(const Media::File* file, int volume);
    // Moves the playhead while something plays; a move to where it stands
    // already sends nothing.
    void seekPreview(long long position);
    // The player stops and has nothing to play.
    void stopPreview();

    // Something is given to play (the playback has an audio).
    bool isPreviewPlaying() const { return playback_.audio != nullptr; }
    // The length of the played file, ms: the end of the composition's range.
    long long previewLength() const;
    // The sound that the source is linked to, null when unlinked.
    const Media::Audio* linkedSound() const;

    const Playback::Object& previewPlayback() const { return playback_; }
    const Composition::Object& previewComposition() const { return composition_; }
    const Media::Source<Media::Audio>& previewSource() const { return source_; }
    const Device::Output<Media::Audio>& previewOutput() const { return output_; }

protected:
    // The player moved the playhead to `position` ms.
    virtual void playerMoved(long long position) {}
    // The preview playback changed (state, audio, ...).
    virtual void previewPlaybackChanged() {}

    void markerChanged(const Composition::Marker* marker, const Composition::Marker* previous) override;
    void playbackChanged(const Playback::Object* playback, const Playback::Object* previous,
                         const Playback::Object* current) override;
    using Playback::View::markerChanged;
    using Playback::View::playbackChanged;

private:
    using Links = Connection::View<Composition::Range, Media::Source<Media::Audio>>;

    void movePlayhead(long long position);
    bool linked() const;

    Playback::Object playback_;
    Composition::Object composition_;
    Composition::Range range_;
    Media::Source<Media::Audio> source_;
    Device::Output<Media::Audio> output_;
    bool movingPlayhead_ = false;
};

}  // namespace Playback
