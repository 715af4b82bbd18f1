#include "engine/decode/DecoderSessions.h"

#include "engine/decode/Decoder.h"

#include <algorithm>
#include <utility>

namespace Korvel::FF {

namespace {

// Enough for a composition reading a transition between two clips, each
// with its next clip prerolled, beside a film strip and a preview.
constexpr int kVideoSessions = 6;
// Audio sessions hold far less; a mix reads more of them at once.
constexpr int kAudioSessions = 12;
// A paused player's transition between two clips, each with its next clip
// prerolled: a video session holds tens of megabytes at 1080p, and those
// of readers that left off (a film strip, a preview) go once they rest.
constexpr int kRestingVideoSessions = 4;
// Longer than a player's pause between two frame steps.
constexpr std::chrono::milliseconds kIdleTime(5000);
// Far longer than the time between two reads of a stream read on, even on
// a loaded machine.
constexpr std::chrono::milliseconds kInUseTime(500);

}  // namespace

DecoderSessions::DecoderSessions()
    : limit_{kVideoSessions, kAudioSessions},
      restingLimit_{kRestingVideoSessions, kAudioSessions},
      idleTime_(kIdleTime),
      inUseTime_(kInUseTime) {}

DecoderSessions& DecoderSessions::Instance() {
    // Never destroyed: decoders may outlive the statics.
    static auto* sessions = new DecoderSessions;
    return *sessions;
}

int DecoderSessions::Decoders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(entries_.size());
}

int DecoderSessions::Open(Kind kind) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return opens(kind);
}

int DecoderSessions::Limit(Kind kind) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return limit_[kind];
}

void DecoderSessions::SetLimit(Kind kind, int limit) {
    std::map<Decoder*, DecoderSession> closing;
    std::lock_guard<std::mutex> lock(mutex_);
    limit_[kind] = std::max(1, limit);
    parkFor(kind, 0, nullptr, closing);
}

int DecoderSessions::RestingLimit(Kind kind) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return restingLimit_[kind];
}

void DecoderSessions::SetRestingLimit(Kind kind, int limit) {
    std::map<Decoder*, DecoderSession> closing;
    std::lock_guard<std::mutex> lock(mutex_);
    restingLimit_[kind] = std::max(0, limit);
    parkResting(kind, nullptr, closing, Clock::now());
}

std::chrono::milliseconds DecoderSessions::IdleTime() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return idleTime_;
}

void DecoderSessions::SetIdleTime(std::chrono::milliseconds time) {
    std::lock_guard<std::mutex> lock(mutex_);
    idleTime_ = time;
    wake_.notify_all();
}

std::chrono::milliseconds DecoderSessions::InUseTime() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inUseTime_;
}

void DecoderSessions::SetInUseTime(std::chrono::milliseconds time) {
    std::lock_guard<std::mutex> lock(mutex_);
    inUseTime_ = time;
    wake_.notify_all();
}

long long DecoderSessions::Opened() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return opened_;
}

long long DecoderSessions::TakenOver() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return takenOver_;
}

void DecoderSessions::Add(Decoder* decoder, Kind kind, std::string stream) {
    std::lock_guard<std::mutex> lock(mutex_);
    Entry& entry = entries_[decoder];
    entry.kind = kind;
    entry.stream = std::move(stream);
}

void DecoderSessions::Remove(Decoder* decoder) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = entries_.find(decoder);
    if (found == entries_.end())
        return;
    closed(found->first, found->second);
    entries_.erase(found);
}

void DecoderSessions::Enter(const Decoder* decoder) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.at(const_cast<Decoder*>(decoder)).busy = true;
}

void DecoderSessions::Leave(const Decoder* decoder) {
    std::map<Decoder*, DecoderSession> closing;
    const Clock::time_point now = Clock::now();
    std::lock_guard<std::mutex> lock(mutex_);
    Entry& entry = entries_.at(const_cast<Decoder*>(decoder));
    entry.busy = false;
    used(entry, now);
    if (opens(entry.kind) > limit_[entry.kind])
        parkFor(entry.kind, 0, decoder, closing, now);
    parkResting(entry.kind, decoder, closing, now);
    // The sessions close after the lock is released: `closing` is declared
    // before the guard.
}

DecoderSession DecoderSessions::Acquire(Decoder* decoder, bool takeOver) {
    std::map<Decoder*, DecoderSession> closing;
    DecoderSession taken;
    std::lock_guard<std::mutex> lock(mutex_);
    Entry& entry = entries_.at(decoder);
    if (takeOver && opens(entry.kind) >= limit_[entry.kind]) {
        // The decoder to be parked next, when it reads the same stream.
        Decoder* donor = leastRecent(entry.kind, decoder, Clock::now());
        if (donor && entries_.at(donor).stream == entry.stream) {
            taken = donor->park();
            closed(donor, entries_.at(donor));
            ++takenOver_;
        }
    }
    if (!taken) {
        parkFor(entry.kind, 1, decoder, closing);
        ++opened_;
    }
    opened(decoder, entry);
    used(entry, Clock::now());
    if (!watcher_.joinable())
        watcher_ = std::thread([this] { watch(); });
    wake_.notify_all();
    return taken;
}

void DecoderSessions::Closed(const Decoder* decoder) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = entries_.find(const_cast<Decoder*>(decoder));
    if (found != entries_.end())
        closed(found->first, found->second);
}

void DecoderSessions::used(Entry& entry, Clock::time_point now) {
    entry.lastUse = ++clock_;
    entry.usedAt = now;
}

void DecoderSessions::opened(Decoder* decoder, Entry& entry) {
    open_[entry.kind].emplace(decoder, &entry);
}

void DecoderSessions::closed(Decoder* decoder, const Entry& entry) {
    open_[entry.kind].erase(decoder);
}

int DecoderSessions::opens(Kind kind) const { return static_cast<int>(open_[kind].size()); }

bool DecoderSessions::resting(const Entry& entry, Clock::time_point now) const {
    return !entry.busy && now - entry.usedAt >= inUseTime_;
}

void DecoderSessions::watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (open_[Video].empty() && open_[Audio].empty()) {
            wake_.wait(lock);
            continue;
        }
        // The next time an open decoder may have been unused long enough.
        const Clock::time_point now = Clock::now();
        Clock::time_point next = now + idleTime_;
        std::map<Decoder*, DecoderSession> closing;
        for (const Kind kind : {Video, Audio})
            for (auto it = open_[kind].begin(); it != open_[kind].end();) {
                auto [decoder, entry] = *it++;
                if (entry->busy)
                    continue;
                if (now - entry->usedAt >= idleTime_) {
                    park(decoder, closing);
                } else {
                    next = std::min(next, entry->usedAt + idleTime_);
                    // Those in use beyond a limit rest before they are idle.
                    const bool beyond = opens(kind) > std::min(limit_[kind], restingLimit_[kind]);
                    if (beyond && now - entry->usedAt < inUseTime_)
                        next = std::min(next, entry->usedAt + inUseTime_);
                }
            }
        for (const Kind kind : {Video, Audio}) {
            parkFor(kind, 0, nullptr, closing, now);
            parkResting(kind, nullptr, closing, now);
        }
        if (!closing.empty()) {
            lock.unlock();
            closing.clear();
            lock.lock();
            continue;
        }
        wake_.wait_until(lock, next);
    }
}

void DecoderSessions::parkFor(Kind kind, int room, const Decoder* keep, std::map<Decoder*, DecoderSession>& closing,
                              Clock::time_point now) {
    while (opens(kind) + room > limit_[kind]) {
        Decoder* victim = leastRecent(kind, keep, now);
        if (!victim)
            return;
        park(victim, closing);
    }
}

void DecoderSessions::parkResting(Kind kind, const Decoder* keep, std::map<Decoder*, DecoderSession>& closing,
                                  Clock::time_point now) {
    if (opens(kind) <= restingLimit_[kind])
        return;
    int rest = 0;
    for (const auto& [decoder, entry] : open_[kind])
        rest += resting(*entry, now) ? 1 : 0;
    for (; rest > restingLimit_[kind]; --rest) {
        Decoder* victim = leastRecent(kind, keep, now);
        if (!victim)
            return;
        park(victim, closing);
    }
}

Decoder* DecoderSessions::leastRecent(Kind kind, const Decoder* keep, Clock::time_point now) const {
    Decoder* found = nullptr;
    const Entry* oldest = nullptr;
    for (const auto& [decoder, entry] : open_[kind])
        if (decoder != keep && resting(*entry, now) && (!oldest || entry->lastUse < oldest->lastUse)) {
            found = decoder;
            oldest = entry;
        }
    return found;
}

void DecoderSessions::park(Decoder* decoder, std::map<Decoder*, DecoderSession>& closing) {
    closing[decoder] = decoder->park();
    closed(decoder, entries_.at(decoder));
}

}  // namespace Korvel::FF
