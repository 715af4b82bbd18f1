#pragma once

#include <engine/StreamBase.h>
#include <engine/core/Property.h>

#include <boost/intrusive_ptr.hpp>

#include <utility>

namespace Korvel::Proc {

// A stream I (IStreamVideo or IStreamAudio, or an interface built on one)
// over one source stream S of the same kind: it reports the source's
// duration, seek result, statistics and output format unless a filter
// overrides them.
template <class I, class S = I>
class FilterStream : public StreamBase<I> {
public:
    using Format = typename decltype(std::declval<const I&>().GetFormatCodec())::element_type;
    using Data = typename decltype(std::declval<I&>().Read())::element_type;

    long long GetDuration() const override { return source_->GetDuration(); }
    bool GetSeekResult() override { return source_->GetSeekResult(); }
    Core::Property GetStatistic() const override { return source_->GetStatistic(); }
    boost::intrusive_ptr<Format> GetFormatCodec() const override { return source_->GetFormatCodec(); }

protected:
    explicit FilterStream(boost::intrusive_ptr<S> source) : source_(std::move(source)) {}

    const boost::intrusive_ptr<S> source_;
};

}  // namespace Korvel::Proc
