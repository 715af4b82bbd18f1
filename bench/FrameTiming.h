#pragma once

// A video renderer that notes when each frame reaches it and hands it on:
// the measure of the playback benches. A frame is known by its time; the
// first frame sets the wall-clock origin against which the others are due.
#include <playbackcore/IVideoRenderer.h>

#include <engine/IDataVideo.h>

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace Bench {

class FrameTiming final : public Korvel::Player::IVideoRenderer {
public:
    struct Figures {
        int frames = 0;  // distinct frames shown
        double averageLatenessMs = 0;
        double spanSeconds = 0;  // first to last frame, wall clock
    };

    FrameTiming(Korvel::Player::IVideoRenderer& window, int fps) : window_(window), fps_(fps) { clock_.start(); }

    void DisplayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame) override {
        if (frame) {
            const auto index = static_cast<long long>(std::llround(frame->GetTime() * fps_ / 1e6));
            std::lock_guard<std::mutex> lock(mutex_);
            shown_.emplace_back(index, clock_.nsecsElapsed() / 1000);
        }
        window_.DisplayImage(std::move(frame));
    }
    void DisplayOverlayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> image, AlignmentFlag alignment) override {
        window_.DisplayOverlayImage(std::move(image), alignment);
    }
    void PrepareForRender(unsigned int width, unsigned int height) override { window_.PrepareForRender(width, height); }

    Figures figures() const {
        std::lock_guard<std::mutex> lock(mutex_);
        Figures result;
        if (shown_.empty())
            return result;
        // Frame i is due i / fps after the origin that the first frame sets.
        const long long origin = shown_.front().second - shown_.front().first * 1000000LL / fps_;
        std::set<long long> distinct;
        double lateness = 0;
        for (const auto& [index, at] : shown_) {
            distinct.insert(index);
            lateness += static_cast<double>(std::max<long long>(0, at - (origin + index * 1000000LL / fps_)));
        }
        result.frames = static_cast<int>(distinct.size());
        result.averageLatenessMs = lateness / static_cast<double>(shown_.size()) / 1000.0;
        result.spanSeconds = static_cast<double>(shown_.back().second - shown_.front().second) / 1e6;
        return result;
    }

private:
    Korvel::Player::IVideoRenderer& window_;
    const int fps_;
    QElapsedTimer clock_;
    mutable std::mutex mutex_;  // protects shown_
    std::vector<std::pair<long long, qint64>> shown_;  // frame index, µs
};

}  // namespace Bench
