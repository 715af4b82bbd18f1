#pragma once

#include <engine/ff/FFPtr.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace Korvel::FF {

class Decoder;

// The open file and codec of a decoder.
struct DecoderSession {
    FormatContextPtr container;
    CodecContextPtr codec;
    PacketPtr packet;
    // The codec was opened for a thread a user waits on, with more cores.
    bool waitedOn = false;

    explicit operator bool() const { return container != nullptr; }
};

// Keeps the decoders of the process that hold an open session within a
// limit per kind (video, audio): a decoder that opens one beyond the limit
// parks the least recently used idle decoder of its kind, which closes its
// session and drops its frames and opens again where it was at its next
// use. A decoder that seeks takes the session of such a decoder of the same
// stream of the same file over instead of opening the file anew. A decoder
// in a call, or in use (called within the in-use time: a stream being read
// on), is never parked; when all are, the limit is passed until they rest,
// so that more readers than the limit never reopen their files by turns. A
// decoder left unused for a while (a clip no longer shown, a paused player)
// is parked too, by a thread of the sessions' own, and so is every resting
// decoder (out of use) beyond the few of its kind used last, once it rests:
// a clip no longer at the playhead lets its session go without waiting for
// the idle time. Every member is thread-safe.
class DecoderSessions {
public:
    enum Kind { Video, Audio };

    static DecoderSessions& Instance();

    // Decoders that exist, and those with an open session.
    int Decoders() const;
    int Open(Kind kind) const;
    int Limit(Kind kind) const;
    void SetLimit(Kind kind, int limit);
    // How many resting decoders of the kind keep their sessions, the most
    // recently used.
    int RestingLimit(Kind kind) const;
    void SetRestingLimit(Kind kind, int limit);
    // How long a decoder may stay unused before it is parked.
    std::chrono::milliseconds IdleTime() const;
    void SetIdleTime(std::chrono::milliseconds time);
    // How long after a call a decoder still counts as in use.
    std::chrono::milliseconds InUseTime() const;
    void SetInUseTime(std::chrono::milliseconds time);
    // Files opened by decoders so far, and sessions taken over.
    long long Opened() const;
    long long TakenOver() const;

    // For the decoders: each registers itself while it exists and brackets
    // every call that uses its session with Enter and Leave.
    void Add(Decoder* decoder, Kind kind, std::string stream);
    void Remove(Decoder* decoder);
    void Enter(const Decoder* decoder);
    void Leave(const Decoder* decoder);
    // The session of a parked idle decoder of the same stream when one is to
    // be parked anyway and `takeOver` allows; otherwise none, and the caller
    // opens its own. Either way the caller counts as open afterwards.
    DecoderSession Acquire(Decoder* decoder, bool takeOver);
    // The caller closed its session.
    void Closed(const Decoder* decoder);

private:
    using Clock = std::chrono::steady_clock;

    struct Entry {
        Kind kind = Video;
        std::string stream;
        bool busy = false;
        unsigned long long lastUse = 0;
        Clock::time_point usedAt;
    };

    DecoderSessions();

    // Parks idle decoders of the kind, least recently used first, other
    // than `keep`, until `room` more fit in the limit; their sessions go
    // into `closing`, to be closed outside the lock.
    void parkFor(Kind kind, int room, const Decoder* keep, std::map<Decoder*, DecoderSession>& closing,
                 Clock::time_point now = Clock::now());
    // Parks resting decoders of the kind, least recently used first, other
    // than `keep`, until no more than the resting limit rest.
    void parkResting(Kind kind, const Decoder* keep, std::map<Decoder*, DecoderSession>& closing,
                     Clock::time_point now);
    // The least recently used resting decoder of the kind other than
    // `keep`, or null.
    Decoder* leastRecent(Kind kind, const Decoder* keep, Clock::time_point now) const;
    void park(Decoder* decoder, std::map<Decoder*, DecoderSession>& closing);
    void used(Entry& entry, Clock::time_point now);
    // The decoder's session opened or closed.
    void opened(Decoder* decoder, Entry& entry);
    void closed(Decoder* decoder, const Entry& entry);
    int opens(Kind kind) const;
    // Whether the open decoder may be parked now.
    bool resting(const Entry& entry, Clock::time_point now) const;
    // The parking of unused decoders, while any is open.
    void watch();

    // Taken around every decoder call: what it guards is found in constant
    // time, and the clock is read before it is taken.
    mutable std::mutex mutex_;
    std::unordered_map<Decoder*, Entry> entries_;
    // The decoders with an open session, by kind: the only ones ever parked,
    // a few beside the many that exist.
    std::map<Decoder*, Entry*> open_[2];
    int limit_[2];
    int restingLimit_[2];
    unsigned long long clock_ = 0;
    long long opened_ = 0;
    long long takenOver_ = 0;
    std::chrono::milliseconds idleTime_;
    std::chrono::milliseconds inUseTime_;
    std::condition_variable wake_;
    std::thread watcher_;
};

}  // namespace Korvel::FF
