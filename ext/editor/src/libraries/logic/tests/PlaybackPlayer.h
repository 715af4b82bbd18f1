#pragma once

// A player widget for end-to-end playback tests: it owns a playback's
// outputs, shows the video output in its frame, and follows its playbacks
// and their playheads as any widget does.
#include <interface/Connection/View.h>
#include <interface/Device/Output.h>
#include <interface/Device/OutputViewBase.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <interface/Playback/View.h>

#include <QtWidgets/QFrame>

namespace PlaybackTest {

class Player : public Playback::View,
               public Device::OutputViewBase<Media::Video>,
               public Device::OutputViewBase<Media::Audio>,
               public Connection::View<Device::Output<Media::Video>, QFrame> {
public:
    using VideoOutput = Device::Output<Media::Video>;
    using AudioOutput = Device::Output<Media::Audio>;

    Player() : PubSub::Agent("Player") {
        video.paddingColor = qRgb(32, 32, 32);
        Message::View<VideoOutput>::doAdd(&video, true);
        audio.volume = 1.0;
        Message::View<AudioOutput>::doAdd(&audio, true);
        addConnection(&video, &frame);
    }
    ~Player() override {
        removeConnection(&video, &frame);
        Message::View<VideoOutput>::doRemove(&video);
        Message::View<AudioOutput>::doRemove(&audio);
    }
    void add(Playback::Object* playback) { Playback::Details::ObjectViewBase::doAdd(playback, false); }
    void remove(Playback::Object* playback) { Playback::Details::ObjectViewBase::doRemove(playback); }
    void play(const Playback::Object* playback, bool playing) {
        Playback::Details::ObjectViewBase::change(playback)->state = playing ? Playback::Object::Playing : Playback::Object::Paused;
    }
    void show(const Playback::Object* playback) {
        Message::View<VideoOutput>::change(&video)->playback = playback;
        Message::View<AudioOutput>::change(&audio)->playback = playback;
    }
    void fullScreen(bool on) { Message::View<VideoOutput>::change(&video)->fullScreen = on; }

    // The playhead as the player last heard of it, in milliseconds.
    void positionChanged(const Playback::Object* playback) override { playhead = playback->position->position; }
    void playbackStopped(const Playback::Object*) override { ++stops; }

    QFrame frame;
    VideoOutput video;
    AudioOutput audio;
    long long playhead = -1;
    int stops = 0;
};

}  // namespace PlaybackTest
