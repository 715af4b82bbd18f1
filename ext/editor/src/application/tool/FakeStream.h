#pragma once

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/StreamBase.h>
#include <engine/core/Property.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <algorithm>

namespace Korvel::Proc {

namespace Details {

template <class StreamType>
struct FakeStreamTypes;

template <>
struct FakeStreamTypes<IStreamVideo> {
    using Sample = IDataVideo;
    using Format = Conf::IFormatCodecVideo;
    static boost::intrusive_ptr<IDataVideo> copy(const IDataVideo& frame) {
        return frame.RetimedCopy(0, frame.GetDuration());
    }
};

template <>
struct FakeStreamTypes<IStreamAudio> {
    using Sample = IDataAudio;
    using Format = Conf::IFormatCodecAudio;
    static boost::intrusive_ptr<IDataAudio> copy(const IDataAudio& buffer) { return buffer.Copy(1); }
};

}  // namespace Details

// A stream that repeats one frame, or one audio buffer, stamped one after
// another, until the duration (µs) is reached; the last may reach past it.
// Only reading is supported: seeks do nothing.
template <class StreamType>
class FakeStream final : public StreamBase<StreamType> {
public:
    using Types = Details::FakeStreamTypes<StreamType>;
    using Sample = typename Types::Sample;
    using Format = typename Types::Format;

    FakeStream(const boost::intrusive_ptr<Sample>& sample, const boost::intrusive_ptr<const Format>& format,
               long long duration)
        : duration_(duration), sample_(sample), format_(format) {}

    long long GetDuration() const override { return duration_; }
    long long GetPosition() override { return position_; }
    void RequestSeek(long long, boost::intrusive_ptr<IStream>) override {}
    void DoSeek() override {}
    bool GetSeekResult() override { return true; }
    Core::Property GetStatistic() const override { return Core::Property(); }
    void ReleaseInternalData() override {}
    boost::intrusive_ptr<const Format> GetFormatCodec() const override { return format_; }

    boost::intrusive_ptr<Sample> Read() override {
        if (position_ >= duration_ || this->IsTerminated())
            return nullptr;
        boost::intrusive_ptr<Sample> copy = Types::copy(*sample_);
        copy->SetTime(position_);
        // A sample without duration would never reach the end.
        position_ += std::max(1LL, copy->GetDuration());
        return copy;
    }

private:
    long long position_ = 0;
    const long long duration_;
    const boost::intrusive_ptr<Sample> sample_;
    const boost::intrusive_ptr<const Format> format_;
};

}  // namespace Korvel::Proc
