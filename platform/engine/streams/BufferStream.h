#pragma once

#include <engine/IStreamAudio.h>
#include <engine/core/Property.h>

#include <basekit/Exception.h>

#include <boost/current_function.hpp>
#include <boost/exception/enable_error_info.hpp>
#include <boost/throw_exception.hpp>

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace Korvel::Proc {

// A stream whose frames are all held in memory, filled by Push before it is
// handed out. It seeks to 0 only. With Immutable the stored frames are never
// handed out: Read gives a copy of each. I is IStreamAudio.
template <class I, bool Immutable>
class BufferStream final : public I {
public:
    using Format = typename decltype(std::declval<I>().GetFormatCodec())::element_type;
    using Data = typename decltype(std::declval<I>().Read())::element_type;

    explicit BufferStream(boost::intrusive_ptr<Format> format) : formatCodec_(std::move(format)) {}

    void Push(boost::intrusive_ptr<Data> frame) {
        std::lock_guard lock(mutex_);
        frames_.push_back(std::move(frame));
    }

    void Initialize(const Core::Property&) override {}
    Core::Property GetSettings() const override { return {}; }

    long long GetDuration() const override {
        std::lock_guard lock(mutex_);
        if (frames_.empty())
            return 0;
        return frames_.back()->GetTime() + frames_.back()->GetDuration() - frames_.front()->GetTime();
    }

    long long GetPosition() override {
        std::lock_guard lock(mutex_);
        return readPosition_ >= frames_.size() ? GetDuration() : frames_[readPosition_]->GetTime();
    }

    void RequestSeek(long long time, boost::intrusive_ptr<IStream>) override {
        std::lock_guard lock(mutex_);
        if (frames_.empty())
            return;
        if (time != 0)
            BOOST_THROW_EXCEPTION(boost::enable_error_info(std::logic_error("BufferStream supports seek to 0 only"))
                                  << TagCallStack(GetCallStack()));
        seekTarget_ = 0;
        seekPending_ = true;
    }

    void DoSeek() override {
        std::lock_guard lock(mutex_);
        if (frames_.empty() || !seekPending_)
            return;
        readPosition_ = 0;
        seekPending_ = false;
    }

    bool GetSeekResult() override { return true; }

    Core::Property GetStatistic() const override {
        std::lock_guard lock(mutex_);
        Core::Property statistic("Statistic");
        Core::Property& item = statistic[BOOST_CURRENT_FUNCTION];
        item["Skipped"].SetInt64(0);
        item["Frames"].SetInt64(framesRead_);
        return statistic;
    }

    void Terminate() override { terminated_.exchange(true); }
    bool IsTerminated() const override { return terminated_; }
    void ReleaseInternalData() override {}

    boost::intrusive_ptr<Data> Read() override {
        std::lock_guard lock(mutex_);
        if (readPosition_ >= frames_.size())
            return nullptr;
        boost::intrusive_ptr<Data> frame = frames_[readPosition_++];
        if constexpr (Immutable)
            frame = frame->Copy(1);
        if (frame)
            ++framesRead_;
        return frame;
    }

    boost::intrusive_ptr<Format> GetFormatCodec() const override { return formatCodec_; }

private:
    mutable std::recursive_mutex mutex_;
    std::atomic<bool> terminated_{false};
    const boost::intrusive_ptr<Format> formatCodec_;
    long long framesRead_ = 0;
    std::deque<boost::intrusive_ptr<Data>> frames_;
    std::size_t readPosition_ = 0;
    bool seekPending_ = false;
    long long seekTarget_ = 0;
};

}  // namespace Korvel::Proc
