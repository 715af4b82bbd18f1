#pragma once

#include "Waiting.h"

#include <playbackcore/IAudioDataProvider.h>
#include <playbackcore/IAudioRenderer.h>
#include <playbackcore/IAudioRendererObserver.h>
#include <playbackcore/IVideoRenderer.h>

#include <NumberedFrames.h>

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

namespace PlayerTest {

// One frame shown: its number (-1 for a null frame) and the play clock when
// it was shown.
struct Shown {
    int frame;
    long long clock;
};

// Records the frames shown, with the clock that `clock` reads at each.
class FakeVideoRenderer final : public Korvel::Player::IVideoRenderer {
public:
    explicit FakeVideoRenderer(std::function<long long()> clock = nullptr) : clock_(std::move(clock)) {}

    void DisplayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame) override {
        const Shown shown{frame ? NumberedFrames::numberOf(*frame) : -1, clock_ ? clock_() : 0};
        shown_.change([&](std::vector<Shown>& all) { all.push_back(shown); });
    }
    void DisplayOverlayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo>, AlignmentFlag) override {}
    void PrepareForRender(unsigned int width, unsigned int height) override {
        preparedWidth = width;
        preparedHeight = height;
    }

    std::vector<Shown> shown() const { return shown_.get(); }
    // The frame shown last; -2 before any.
    int last() const {
        const std::vector<Shown> all = shown();
        return all.empty() ? -2 : all.back().frame;
    }
    bool waitForFrame(int frame) const {
        return shown_.waitUntil([frame](const std::vector<Shown>& all) { return !all.empty() && all.back().frame == frame; });
    }
    bool waitForCount(std::size_t count) const {
        return shown_.waitUntil([count](const std::vector<Shown>& all) { return all.size() >= count; });
    }

    std::atomic<unsigned int> preparedWidth{0};
    std::atomic<unsigned int> preparedHeight{0};

private:
    const std::function<long long()> clock_;
    Watched<std::vector<Shown>> shown_;
};

// An audio output whose play position the test sets: the player's audio
// clock. It pulls audio only when the test asks.
class FakeAudioRenderer final : public Korvel::Player::IAudioRenderer {
public:
    bool Initialize(Korvel::Player::IAudioDataProvider* provider) override {
        provider_ = provider;
        ++initializes;
        return initializeResult;
    }
    bool Start(Korvel::Player::IAudioRendererObserver* observer) override {
        ++starts;
        if (!startResult)
            return false;
        observer_ = observer;
        playing_ = true;
        if (readyOnStart)
            observer->ReadyForUse();
        return true;
    }
    void Stop() override {
        ++stops;
        playing_ = false;
    }
    bool IsPlaying() override { return playing_; }
    void SetStartingPosition(long long position) override { position_ = position; }
    long long GetCurrentPosition() override { return position_; }

    // The audio clock.
    void setPosition(long long position) { position_ = position; }
    long long position() const { return position_; }
    // Pulls one block from the player, as the output's own thread would.
    boost::intrusive_ptr<Korvel::Proc::IDataAudio> pull() {
        Korvel::Player::IAudioDataProvider* provider = provider_;
        return provider ? provider->GetAudioData() : nullptr;
    }
    // The output has started (for a renderer that is not ready on start).
    void ready() { observer_.load()->ReadyForUse(); }
    // The output has played out all it had.
    void runOut() { playing_ = false; }

    std::atomic<bool> readyOnStart{true};
    std::atomic<bool> initializeResult{true};
    std::atomic<bool> startResult{true};
    std::atomic<int> initializes{0};
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};

private:
    std::atomic<Korvel::Player::IAudioDataProvider*> provider_{nullptr};
    std::atomic<Korvel::Player::IAudioRendererObserver*> observer_{nullptr};
    std::atomic<bool> playing_{false};
    std::atomic<long long> position_{0};
};

}  // namespace PlayerTest
