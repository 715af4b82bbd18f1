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

}  // namespace

DecoderSessions::DecoderSessions() : limit_{kVideoSessions, kAudioSessions} {}

DecoderSessions& DecoderSessions::Instance() {
    // Never destroyed: decoders may outlive the statics.
    static auto* sessions = new DecoderSessions;
    return *sessions;
}

int DecoderSessions::Open(Kind kind) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_[kind];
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
    if (found->second.open)
        --open_[found->second.kind];
    entries_.erase(found);
}

void DecoderSessions::Enter(const Decoder* decoder) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.at(const_cast<Decoder*>(decoder)).busy = true;
}

void DecoderSessions::Leave(const Decoder* decoder) {
    std::map<Decoder*, DecoderSession> closing;
    std::lock_guard<std::mutex> lock(mutex_);
    Entry& entry = entries_.at(const_cast<Decoder*>(decoder));
    entry.busy = false;
    entry.lastUse = ++clock_;
    if (open_[entry.kind] > limit_[entry.kind])
        parkFor(entry.kind, 0, decoder, closing);
    // The sessions close after the lock is released: `closing` is declared
    // before the guard.
}

DecoderSession DecoderSessions::Acquire(Decoder* decoder, bool takeOver) {
    std::map<Decoder*, DecoderSession> closing;
    DecoderSession taken;
    std::lock_guard<std::mutex> lock(mutex_);
    Entry& entry = entries_.at(decoder);
    if (takeOver && open_[entry.kind] >= limit_[entry.kind]) {
        // The decoder to be parked next, when it reads the same stream.
        Decoder* donor = nullptr;
        const Entry* oldest = nullptr;
        for (auto& [other, held] : entries_)
            if (other != decoder && held.kind == entry.kind && held.open && !held.busy &&
                (!oldest || held.lastUse < oldest->lastUse)) {
                donor = other;
                oldest = &held;
            }
        if (donor && oldest->stream == entry.stream) {
            taken = donor->park();
            entries_.at(donor).open = false;
            --open_[entry.kind];
            ++takenOver_;
        }
    }
    if (!taken) {
        parkFor(entry.kind, 1, decoder, closing);
        ++opened_;
    }
    entry.open = true;
    entry.lastUse = ++clock_;
    ++open_[entry.kind];
    return taken;
}

void DecoderSessions::Closed(const Decoder* decoder) {
    std::lock_guard<std::mutex> lock(mutex_);
    Entry& entry = entries_.at(const_cast<Decoder*>(decoder));
    if (!entry.open)
        return;
    entry.open = false;
    --open_[entry.kind];
}

void DecoderSessions::parkFor(Kind kind, int room, const Decoder* keep, std::map<Decoder*, DecoderSession>& closing) {
    while (open_[kind] + room > limit_[kind]) {
        Decoder* victim = nullptr;
        Entry* oldest = nullptr;
        for (auto& [decoder, entry] : entries_)
            if (decoder != keep && entry.kind == kind && entry.open && !entry.busy &&
                (!oldest || entry.lastUse < oldest->lastUse)) {
                victim = decoder;
                oldest = &entry;
            }
        if (!victim)
            return;
        closing[victim] = victim->park();
        oldest->open = false;
        --open_[kind];
    }
}

}  // namespace Korvel::FF
