#pragma once

#include <engine/IStream.h>
#include <engine/StreamBase.h>
#include <engine/core/Property.h>

#include <boost/intrusive_ptr.hpp>

#include <utility>

namespace Korvel::Proc {

// A stream I (IStreamVideo or IStreamAudio, or an interface built on one)
// over one source stream S of the same kind: it reports the source's
// duration, position, seeks, seek result, statistics and output format and
// passes releases on, unless a filter overrides them.
template <class I, class S = I>
class FilterStream : public StreamBase<I> {
public:
    using Format = typename decltype(std::declval<const I&>().GetFormatCodec())::element_type;
    using Data = typename decltype(std::declval<I&>().Read())::element_type;

    long long GetDuration() const override { return source_->GetDuration(); }
    long long GetPosition() override { return source_->GetPosition(); }
    void RequestSeek(long long time, boost::intrusive_ptr<IStream> observer) override {
        source_->RequestSeek(time, std::move(observer));
    }
    void DoSeek() override { source_->DoSeek(); }
    bool GetSeekResult() override { return source_->GetSeekResult(); }
    void ReleaseInternalData() override { source_->ReleaseInternalData(); }
    Core::Property GetStatistic() const override { return source_->GetStatistic(); }
    boost::intrusive_ptr<Format> GetFormatCodec() const override { return source_->GetFormatCodec(); }

protected:
    explicit FilterStream(boost::intrusive_ptr<S> source) : source_(std::move(source)) {}

    const boost::intrusive_ptr<S> source_;
};

}  // namespace Korvel::Proc
