#include "engine/encode/EncodingProcessor.h"

#include "engine/IProcessingEvents.h"
#include "engine/ProcException.h"
#include "engine/StreamProcessor.h"
#include "engine/encode/Encoder.h"
#include "engine/encode/EncodingStream.h"
#include "engine/encode/Muxer.h"

#include <engine/core/WaitedOnThread.h>

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace Korvel::FF {

struct EncodingProcessor::Run {
    enum class State { Idle, Running, Ended };

    std::vector<boost::intrusive_ptr<EncodingStream>> streams;
    boost::intrusive_ptr<Muxer> muxer;

    mutable std::mutex mutex;  // guards state, paused, stopping and worker
    std::condition_variable changed;
    State state = State::Idle;
    bool paused = false;
    bool stopping = false;
    std::thread worker;

    std::recursive_mutex eventsMutex;  // guards handler; held while it is called
    Proc::IProcessingEvents* handler = nullptr;

    std::atomic<int> progress{0};
    std::atomic<long long> position{0};

    void emit(const std::function<void(Proc::IProcessingEvents&)>& event);
    // Waits while paused; true when the run is to stop.
    bool holdOn();
    // Encodes and writes everything; false when stopped first.
    bool encode();
    void report(int percent, long long duration, std::chrono::steady_clock::time_point start);
    void work();
};

void EncodingProcessor::Run::emit(const std::function<void(Proc::IProcessingEvents&)>& event) {
    std::lock_guard<std::recursive_mutex> lock(eventsMutex);
    if (!handler)
        return;
    try {
        event(*handler);
    } catch (const std::exception& e) {
        LOG(ERROR) << "A handler of the stream processor's events threw: " << e.what();
    } catch (...) {
        LOG(ERROR) << "A handler of the stream processor's events threw";
    }
}

bool EncodingProcessor::Run::holdOn() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!paused || stopping)
        return stopping;
    lock.unlock();
    emit([](Proc::IProcessingEvents& events) { events.OnPause(); });
    lock.lock();
    changed.wait(lock, [this] { return !paused || stopping; });
    if (stopping)
        return true;
    lock.unlock();
    emit([](Proc::IProcessingEvents& events) { events.OnResume(); });
    return false;
}

void EncodingProcessor::Run::report(int percent, long long duration, std::chrono::steady_clock::time_point start) {
    progress = percent;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int remaining = percent > 0 ? static_cast<int>(elapsed * (100 - percent) / percent + 0.5) : 0;
    const long long at = position;
    emit([&](Proc::IProcessingEvents& events) {
        events.OnProgress(percent, at, duration, static_cast<int>(elapsed), remaining);
    });
}

bool EncodingProcessor::Run::encode() {
    const auto start = std::chrono::steady_clock::now();
    if (holdOn())
        return false;
    struct Lane {
        Encoder* encoder;
        int stream;
        PacketPtr next;
        bool ended;
    };
    std::vector<Lane> lanes;
    long long duration = 0;
    const bool globalHeader = muxer->IsGlobalHeaderRequired();
    for (const auto& stream : streams) {
        Encoder& encoder = stream->GetEncoder();
        encoder.Open(globalHeader);
        lanes.push_back({&encoder, muxer->AddStream(encoder.Context(), encoder.CodecId()), nullptr, false});
        duration = std::max(duration, stream->GetDuration());
    }
    muxer->WriteHeader();

    int percent = 0;
    for (;;) {
        if (holdOn())
            return false;
        Lane* first = nullptr;
        for (Lane& lane : lanes) {
            if (!lane.ended && !lane.next) {
                lane.next = lane.encoder->Next();
                lane.ended = !lane.next;
            }
            if (lane.next && (!first || av_compare_ts(lane.next->dts, lane.encoder->Context().time_base,
                                                      first->next->dts, first->encoder->Context().time_base) < 0))
                first = &lane;
        }
        if (!first)
            break;
        AVPacket& packet = *first->next;
        const AVRational timeBase = first->encoder->Context().time_base;
        if (packet.duration <= 0 && first->encoder->Context().codec_type == AVMEDIA_TYPE_VIDEO)
            packet.duration = 1;
        if (packet.pts != AV_NOPTS_VALUE) {
            const long long end = av_rescale_q(packet.pts + packet.duration, timeBase, AV_TIME_BASE_Q);
            position = std::max<long long>(position, end);
        }
        muxer->Write(packet, first->stream, timeBase);
        first->next.reset();
        if (duration > 0) {
            const int now = static_cast<int>(std::min<long long>(99, position * 100 / duration));
            if (now > percent)
                report(percent = now, duration, start);
        }
    }
    if (holdOn())
        return false;
    muxer->Finish();
    report(100, duration, start);
    return true;
}

void EncodingProcessor::Run::work() {
    emit([](Proc::IProcessingEvents& events) { events.OnStart(); });
    std::exception_ptr failure;
    try {
        encode();
    } catch (...) {
        failure = std::current_exception();
    }
    muxer->Abort();
    // Let go of the encoders and their inputs before the end is told.
    streams.clear();
    if (failure)
        emit([&](Proc::IProcessingEvents& events) { events.OnException(failure); });
    else
        emit([](Proc::IProcessingEvents& events) { events.OnStop(); });
    std::lock_guard<std::mutex> lock(mutex);
    state = State::Ended;
    changed.notify_all();
}

EncodingProcessor::EncodingProcessor(std::vector<boost::intrusive_ptr<EncodingStream>> streams,
                                     boost::intrusive_ptr<Muxer> muxer)
    : d(std::make_shared<Run>()) {
    d->streams = std::move(streams);
    d->muxer = std::move(muxer);
}

EncodingProcessor::~EncodingProcessor() {
    std::unique_lock<std::mutex> lock(d->mutex);
    d->stopping = true;
    d->changed.notify_all();
    if (!d->worker.joinable())
        return;
    std::thread worker = std::move(d->worker);
    lock.unlock();
    if (worker.get_id() == std::this_thread::get_id())
        worker.detach();
    else
        worker.join();
}

void EncodingProcessor::Start() {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->state == Run::State::Running)
        return;
    if (d->state == Run::State::Ended)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_UNKNOWN, "The stream processor has run already");
    d->state = Run::State::Running;
    // A run is waited on: its decoders use more cores.
    d->worker = std::thread([run = d] {
        const WaitedOnThread waitedOn;
        run->work();
    });
}

void EncodingProcessor::Pause() {
    std::lock_guard<std::mutex> lock(d->mutex);
    d->paused = true;
}

void EncodingProcessor::Resume() {
    std::lock_guard<std::mutex> lock(d->mutex);
    d->paused = false;
    d->changed.notify_all();
}

void EncodingProcessor::Stop() {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->state != Run::State::Running)
        return;
    d->stopping = true;
    d->changed.notify_all();
}

void EncodingProcessor::WaitUntilStopped() {
    std::unique_lock<std::mutex> lock(d->mutex);
    if (d->worker.joinable() && d->worker.get_id() == std::this_thread::get_id())
        return;
    d->changed.wait(lock, [this] { return d->state != Run::State::Running; });
}

bool EncodingProcessor::IsRunning() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->state == Run::State::Running;
}

int EncodingProcessor::GetProgress() const { return d->progress; }

long long EncodingProcessor::GetPosition() const { return d->position; }

void EncodingProcessor::SetEventsHandler(Proc::IProcessingEvents* handler) {
    std::lock_guard<std::recursive_mutex> lock(d->eventsMutex);
    d->handler = handler;
}

}  // namespace Korvel::FF

namespace Korvel::Proc {

boost::intrusive_ptr<IStreamProcessor> CreateStreamProcessor(const std::vector<boost::intrusive_ptr<IStream>>& streams,
                                                             const boost::intrusive_ptr<IMuxer>& muxer) {
    auto writer = boost::dynamic_pointer_cast<FF::Muxer>(muxer);
    if (!writer)
        KORVEL_THROW_PROC(ProcException(), TE_UNKNOWN, "No muxer of this engine to write to");
    if (streams.empty())
        KORVEL_THROW_PROC(ProcException(), TE_UNKNOWN, "No streams to encode");
    std::vector<boost::intrusive_ptr<FF::EncodingStream>> encoders;
    for (const auto& stream : streams) {
        auto encoder = boost::dynamic_pointer_cast<FF::EncodingStream>(stream);
        if (!encoder)
            KORVEL_THROW_PROC(ProcException(), TE_UNKNOWN, "A stream to encode that is no encoder of this engine");
        encoders.push_back(std::move(encoder));
    }
    if (!writer->Claim())
        KORVEL_THROW_PROC(ProcException(), TE_UNKNOWN, "The muxer writes for another stream processor");
    return new FF::EncodingProcessor(std::move(encoders), std::move(writer));
}

}  // namespace Korvel::Proc
