#pragma once

#include <engine/FilterStream.h>
#include <engine/compose/IStreamLockable.h>

#include <mutex>

namespace Korvel::FF {

// The lockable stream over an input I: each operation holds the mutex while
// it calls the input, so an exception from the input leaves it free.
template <class I>
class LockableStream final : public Proc::FilterStream<Proc::IStreamLockable<I>, I> {
    using Base = Proc::FilterStream<Proc::IStreamLockable<I>, I>;
    using Guard = std::lock_guard<std::recursive_mutex>;

public:
    using typename Base::Data;
    using typename Base::Format;

    explicit LockableStream(boost::intrusive_ptr<I> input) : Base(std::move(input)) {}

    void Lock() override { mutex_.lock(); }
    void Unlock() override { mutex_.unlock(); }

    long long GetDuration() const override {
        Guard guard(mutex_);
        return Base::GetDuration();
    }
    long long GetPosition() override {
        Guard guard(mutex_);
        return Base::GetPosition();
    }
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override {
        Guard guard(mutex_);
        Base::RequestSeek(time, std::move(observer));
    }
    void DoSeek() override {
        Guard guard(mutex_);
        Base::DoSeek();
    }
    bool GetSeekResult() override {
        Guard guard(mutex_);
        return Base::GetSeekResult();
    }
    void ReleaseInternalData() override {
        Guard guard(mutex_);
        Base::ReleaseInternalData();
    }
    Core::Property GetStatistic() const override {
        Guard guard(mutex_);
        return Base::GetStatistic();
    }
    boost::intrusive_ptr<Format> GetFormatCodec() const override {
        Guard guard(mutex_);
        return Base::GetFormatCodec();
    }
    boost::intrusive_ptr<Data> Read() override {
        Guard guard(mutex_);
        return this->IsTerminated() ? nullptr : this->source_->Read();
    }

private:
    // Serialises every call into the input; Lock() holds it across calls.
    mutable std::recursive_mutex mutex_;
};

}  // namespace Korvel::FF
