#pragma once

#include <interface/Device/OutputViewBase.h>

#include <cmath>

namespace Media {
class Video;
class Audio;
}  // namespace Media

namespace Device {

// The view of the outputs of medium M, with one hook per changed field.
template <class M>
class View;

template <>
class View<Media::Video> : public OutputViewBase<Media::Video> {
public:
    using VideoOutput = Output<Media::Video>;

    void outputChanged(const VideoOutput* o, const VideoOutput* before, const VideoOutput* after) override {
        if (before->playback != after->playback)
            playbackChanged(o);
        if (before->paddingColor != after->paddingColor)
            paddingChanged(o);
        if (before->width != after->width || before->height != after->height)
            geometryChanged(o);
        if (before->fullScreen != after->fullScreen)
            fullScreenChanged(o);
        if (!before->initialized && after->initialized)
            deviceInitialized(o);
    }
    using OutputViewBase<Media::Video>::outputChanged;

    virtual void playbackChanged(const VideoOutput*) { playbackChanged(); }
    virtual void paddingChanged(const VideoOutput*) { paddingChanged(); }
    virtual void geometryChanged(const VideoOutput*) { geometryChanged(); }
    virtual void fullScreenChanged(const VideoOutput*) { fullScreenChanged(); }
    virtual void deviceInitialized(const VideoOutput*) { deviceInitialized(); }
    virtual void playbackChanged() {}
    virtual void paddingChanged() {}
    virtual void geometryChanged() {}
    virtual void fullScreenChanged() {}
    virtual void deviceInitialized() {}
};

template <>
class View<Media::Audio> : public OutputViewBase<Media::Audio> {
public:
    using AudioOutput = Output<Media::Audio>;

    void outputChanged(const AudioOutput* o, const AudioOutput* before, const AudioOutput* after) override {
        if (before->playback != after->playback)
            playbackChanged(o);
        // Two NaN volumes differ.
        if (!(before->volume == after->volume))
            volumeChanged(o);
    }
    using OutputViewBase<Media::Audio>::outputChanged;

    virtual void playbackChanged(const AudioOutput*) { playbackChanged(); }
    virtual void volumeChanged(const AudioOutput*) { volumeChanged(); }
    virtual void playbackChanged() {}
    virtual void volumeChanged() {}
};

}  // namespace Device
