#pragma once

#include "FakeRenderers.h"
#include "NumberedAudio.h"
#include "Waiting.h"

#include <playbackcore/IPlayerEventObserver.h>
#include <playbackcore/PlayerCoreImpl.h>

#include <NumberedFrames.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <climits>
#include <dirent.h>
#include <vector>

namespace PlayerTest {

using Statuses = Korvel::Player::IPlayerControl::Statuses;
using Korvel::Player::IPlayerControl;

constexpr long long NO_TIME = LLONG_MIN;

// System time that moves only when the test moves it.
class ManualClock {
public:
    explicit ManualClock(long long start = 0) : now_(start) {}
    Korvel::Player::TimeSource source() {
        return [this] { return now_.load(); };
    }
    long long now() const { return now_; }
    void set(long long now) { now_ = now; }
    void advance(long long by) { now_ += by; }

private:
    std::atomic<long long> now_;
};

// What a player's observers see, in order.
struct Events {
    std::vector<int> statuses;
    std::vector<long long> positions;
};

class EventRecorder final : public Korvel::Player::IPlayerEventObserver {
public:
    void HandlePosChange(long long position) override {
        events_.change([position](Events& events) { events.positions.push_back(position); });
    }
    void HandleStatusChange(Statuses status) override {
        if (status == blockOn_) {
            held_.change([](bool& held) { held = true; });
            gate_.passWhenOpen();
        }
        events_.change([status](Events& events) { events.statuses.push_back(status); });
    }

    std::vector<int> statuses() const { return events_.get().statuses; }
    std::vector<long long> positions() const { return events_.get().positions; }
    // Waits until the statuses seen end with `tail`.
    bool waitForStatuses(const std::vector<int>& tail) const {
        return events_.waitUntil([&](const Events& events) {
            return events.statuses.size() >= tail.size() &&
                   std::equal(tail.rbegin(), tail.rend(), events.statuses.rbegin());
        });
    }
    bool waitForPositionCount(std::size_t count) const {
        return events_.waitUntil([count](const Events& events) { return events.positions.size() >= count; });
    }
    // Waits until the position last notified is `position`.
    bool waitForPosition(long long position) const {
        return events_.waitUntil([position](const Events& events) {
            return !events.positions.empty() && events.positions.back() == position;
        });
    }
    void clear() {
        events_.change([](Events& events) { events = Events{}; });
    }
    // Holds the notifying thread at `status` until release.
    void holdAt(int status) { blockOn_ = status; }
    bool waitUntilHeld() const { return held_.waitUntil([](bool held) { return held; }); }
    void release() { gate_.open(); }

private:
    Watched<Events> events_;
    std::atomic<int> blockOn_{-1};
    Watched<bool> held_;
    Gate gate_;
};

// The threads of this process now. One thread is started and joined first:
// ThreadSanitizer starts a helper thread of its own with the first thread,
// which then counts alike before and after.
inline int threadCount() {
    static const bool helpersStarted = [] {
        std::thread([] {}).join();
        return true;
    }();
    static_cast<void>(helpersStarted);
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.')
                ++count;
        closedir(tasks);
    }
    return count;
}

// Polls `holds` until it is true, at most WAIT_BOUND: for state that no
// condition announces (a stream's read count).
template <class Predicate>
bool eventually(const Predicate& holds) {
    const auto giveUp = std::chrono::steady_clock::now() + WAIT_BOUND;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Whether the threads of this process come back to `count` or fewer: a
// joined thread may be listed for a moment after its join returned, also
// when `count` was taken.
inline bool threadsBackTo(int count) {
    return eventually([count] { return threadCount() <= count; });
}

// Frame durations of irregular length (µs), and the frame rate they average about.
inline std::vector<long long> irregularFrames() {
    return {30000, 50000, 20000, 60000, 40000, 30000, 50000, 40000, 20000, 60000, 40000, 40000};
}
constexpr Korvel::Core::Ratio IRREGULAR_FPS{25, 1};

// A player on a manual clock with a fake video renderer (which notes the
// system clock at each frame) and an observer. The audio renderer is made
// but set only by tests that play audio.
class PlayerFixture : public ::testing::Test {
protected:
    PlayerFixture() {
        core->SetRenderer(boost::intrusive_ptr<Korvel::Player::IVideoRenderer>(video));
        core->GetEventSender()->RegisterEventHandler(&events);
    }

    // Installs streams and forgets the notifications of the installation.
    void install(boost::intrusive_ptr<Korvel::Proc::IStreamVideo> videoStream,
                 boost::intrusive_ptr<Korvel::Proc::IStreamAudio> audioStream = nullptr) {
        core->SetStreamsSync(videoStream, audioStream);
        events.clear();
    }
    void useAudioRenderer() { core->SetRenderer(boost::intrusive_ptr<Korvel::Player::IAudioRenderer>(audio)); }

    ManualClock clock;
    EventRecorder events;
    const boost::intrusive_ptr<FakeVideoRenderer> video{new FakeVideoRenderer([this] { return clock.now(); })};
    const boost::intrusive_ptr<FakeAudioRenderer> audio{new FakeAudioRenderer};
    boost::intrusive_ptr<Korvel::Player::PlayerCoreImpl> core{new Korvel::Player::PlayerCoreImpl(clock.source())};
};

}  // namespace PlayerTest
