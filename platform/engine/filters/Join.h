#pragma once

#include <engine/IFilterJoin.h>
#include <engine/StreamBase.h>
#include <engine/filters/AudioBlocks.h>

#include <vector>

namespace Korvel::FF {

// The engine's join filter (Proc::TIFilterJoin) for I = Proc::IStreamVideo
// or Proc::IStreamAudio. An input that ends before its duration leaves a
// gap in the times; the next input still starts at the sum of durations.
// Data is retimed on new objects, never changed in place.
template <class I>
class Join final : public Proc::StreamBase<Proc::TIFilterJoin<I>> {
public:
    using Data = typename decltype(std::declval<I&>().Read())::element_type;
    using Format = typename decltype(std::declval<const I&>().GetFormatCodec())::element_type;

    void AddInput(const boost::intrusive_ptr<I>& input) override;

    long long GetDuration() const override;
    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override;
    bool GetSeekResult() override { return seekResult_; }
    Core::Property GetStatistic() const override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Data> Read() override;
    boost::intrusive_ptr<Format> GetFormatCodec() const override;

private:
    // Starts input `index` at `offset`, from its beginning.
    void Enter(std::size_t index, long long offset);

    std::vector<boost::intrusive_ptr<I>> inputs_;
    std::size_t current_ = 0;
    // Where the current input starts.
    long long offset_ = 0;
    long long seekTo_ = 0;
    bool seekResult_ = true;
    // Audio only: the samples of the current input.
    SampleCounter samples_;
};

}  // namespace Korvel::FF
