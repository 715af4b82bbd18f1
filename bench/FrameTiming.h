#pragma once

// A video renderer that notes when each frame reaches it and hands it on:
// the measure of the playback benches. Each frame is measured twice:
//
// - against the sound: how far the sound leaving the audio output at the
//   moment the frame reaches the video output has gone past the frame's
//   start (the picture is late by that much; negative: early). The sound's
//   position is the audio output's own: what its device has played out,
//   counted from its starting position. Frames shown while no sound plays
//   (the first frame, shown as playback is asked for) are not counted.
// - against the clip's own timing on the wall clock: a frame is late by how
//   far it falls behind the time line anchored at the earliest frame after
//   the first. This also counts how far the audio device's rate differs
//   from the wall clock's (SDL's dummy driver plays about 1 % fast).
#include <playbackcore/IAudioRenderer.h>
#include <playbackcore/IVideoRenderer.h>

#include <engine/IDataVideo.h>

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace Bench {

class FrameTiming final : public Korvel::Player::IVideoRenderer {
public:
    // µs of the sound leaving the audio output now, LLONG_MIN while none plays.
    using SoundClock = std::function<long long()>;

    struct Figures {
        int frames = 0;  // distinct frames shown
        double averageLatenessMs = 0;  // against the clip's timing on the wall clock
        double startDelayMs = 0;
        double spanSeconds = 0;  // first to last frame, wall clock
        int soundFrames = 0;  // frames shown while the sound played
        double soundLatenessMs = 0;  // average against the sound
        double soundLatenessMaxMs = 0;  // the latest against the sound
        double soundLatenessMinMs = 0;  // the earliest against the sound
        int soundLateFrames = 0;  // frames more than one frame period late against the sound
    };

    FrameTiming(Korvel::Player::IVideoRenderer& window, int fps, SoundClock sound)
        : window_(window), fps_(fps), sound_(std::move(sound)) {
        clock_.start();
    }

    void DisplayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame) override {
        if (frame) {
            const long long sound = sound_ ? sound_() : LLONG_MIN;
            const auto index = static_cast<long long>(std::llround(frame->GetTime() * fps_ / 1e6));
            std::lock_guard<std::mutex> lock(mutex_);
            shown_.push_back({index, clock_.nsecsElapsed() / 1000, frame->GetTime(), sound});
        }
        window_.DisplayImage(std::move(frame));
    }
    void DisplayOverlayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> image, AlignmentFlag alignment) override {
        window_.DisplayOverlayImage(std::move(image), alignment);
    }
    void PrepareForRender(unsigned int width, unsigned int height) override { window_.PrepareForRender(width, height); }

    // The start of the frame that reached it last, µs; LLONG_MIN before any.
    long long lastFrameTime() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return shown_.empty() ? LLONG_MIN : shown_.back().time;
    }

    Figures figures() const {
        std::lock_guard<std::mutex> lock(mutex_);
        Figures result;
        if (shown_.empty())
            return result;
        // How far behind its due time each frame came, on a time line from 0.
        const auto offset = [this](const Shown& shown) { return shown.wall - shown.index * 1000000LL / fps_; };
        long long origin = offset(shown_.front());
        if (shown_.size() > 1) {
            origin = offset(shown_[1]);
            for (std::size_t i = 2; i < shown_.size(); ++i)
                origin = std::min(origin, offset(shown_[i]));
        }
        std::set<long long> distinct{shown_.front().index};
        double lateness = 0;
        for (std::size_t i = 1; i < shown_.size(); ++i) {
            distinct.insert(shown_[i].index);
            lateness += static_cast<double>(offset(shown_[i]) - origin);
        }
        result.startDelayMs = static_cast<double>(origin - offset(shown_.front())) / 1000.0;
        if (shown_.size() > 1)
            result.averageLatenessMs = lateness / static_cast<double>(shown_.size() - 1) / 1000.0;
        result.frames = static_cast<int>(distinct.size());
        result.spanSeconds = static_cast<double>(shown_.back().wall - shown_.front().wall) / 1e6;

        double sum = 0;
        long long latest = LLONG_MIN;
        long long earliest = LLONG_MAX;
        for (const Shown& shown : shown_) {
            if (shown.sound == LLONG_MIN)
                continue;
            const long long late = shown.sound - shown.time;
            sum += static_cast<double>(late);
            latest = std::max(latest, late);
            earliest = std::min(earliest, late);
            ++result.soundFrames;
            if (late > 1000000LL / fps_)
                ++result.soundLateFrames;
        }
        if (result.soundFrames > 0) {
            result.soundLatenessMs = sum / result.soundFrames / 1000.0;
            result.soundLatenessMaxMs = static_cast<double>(latest) / 1000.0;
            result.soundLatenessMinMs = static_cast<double>(earliest) / 1000.0;
        }
        return result;
    }

private:
    struct Shown {
        long long index;  // the frame's number at the clip's rate
        long long wall;  // µs since the renderer was made
        long long time;  // the frame's start, µs
        long long sound;  // the sound at the output, µs
    };

    Korvel::Player::IVideoRenderer& window_;
    const int fps_;
    const SoundClock sound_;
    QElapsedTimer clock_;
    mutable std::mutex mutex_;  // protects shown_
    std::vector<Shown> shown_;
};

// The sound an audio output plays now: its position while it plays.
inline FrameTiming::SoundClock soundOf(const std::function<Korvel::Player::IAudioRenderer*()>& renderer) {
    return [renderer] {
        Korvel::Player::IAudioRenderer* output = renderer();
        return output && output->IsPlaying() ? output->GetCurrentPosition() : LLONG_MIN;
    };
}

}  // namespace Bench
