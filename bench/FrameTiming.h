#pragma once

// A video renderer that notes when each frame reaches it and hands it on:
// the measure of the playback benches. A frame is known by its time. The
// first frame is shown as playback is asked for; the others follow the
// player's clock, which starts once the read-ahead is full. Their time line
// is anchored at the earliest of them: a frame is late by how far it falls
// behind it, and the start delay is how far that time line runs behind the
// first frame's.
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
        double startDelayMs = 0;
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
        // How far behind its due time each frame came, on a time line from 0.
        const auto offset = [this](const std::pair<long long, qint64>& shown) {
            return shown.second - shown.first * 1000000LL / fps_;
        };
        long long origin = offset(shown_.front());
        if (shown_.size() > 1) {
            origin = offset(shown_[1]);
            for (std::size_t i = 2; i < shown_.size(); ++i)
                origin = std::min(origin, offset(shown_[i]));
        }
        std::set<long long> distinct{shown_.front().first};
        double lateness = 0;
        for (std::size_t i = 1; i < shown_.size(); ++i) {
            distinct.insert(shown_[i].first);
            lateness += static_cast<double>(offset(shown_[i]) - origin);
        }
        result.startDelayMs = static_cast<double>(origin - offset(shown_.front())) / 1000.0;
        if (shown_.size() > 1)
            result.averageLatenessMs = lateness / static_cast<double>(shown_.size() - 1) / 1000.0;
        result.frames = static_cast<int>(distinct.size());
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
