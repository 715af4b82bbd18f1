#pragma once

#include <engine/StreamBase.h>
#include <engine/core/Property.h>

#include <boost/intrusive_ptr.hpp>

#include <utility>

namespace Korvel::Proc {

// A stream over one source stream I (IStreamVideo or IStreamAudio): it
// reports the source's duration, seek result, statistics and output format
// unless a filter overrides them.
template <class I>
class FilterStream : public StreamBase<I> {
public:
    using Format = typename decltype(std::declval<const I&>().GetFormatCodec())::element_type;
    using Data = typename decltype(std::declval<I&>().Read())::element_type;

    long long GetDuration() const override { return source_->GetDuration(); }
    bool GetSeekResult() override { return source_->GetSeekResult(); }
    Core::Property GetStatistic() const override { return source_->GetStatistic(); }
    boost::intrusive_ptr<Format> GetFormatCodec() const override { return source_->GetFormatCodec(); }

protected:
    explicit FilterStream(boost::intrusive_ptr<I> source) : source_(std::move(source)) {}

    const boost::intrusive_ptr<I> source_;
};

}  // namespace Korvel::Proc
