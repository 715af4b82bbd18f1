#pragma once

#include <engine/FilterStream.h>
#include <engine/IFilterCutController.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/SettingsFilterCutController.h>

#include <vector>

namespace Korvel::FF {

// The stream of a cut controller: the kept parts of its source one after
// another from time 0, cut to the frame (video) or to the sample (audio).
// I is Proc::IStreamVideo or Proc::IStreamAudio.
template <class I>
class CutStream final : public Proc::FilterStream<I> {
public:
    using typename Proc::FilterStream<I>::Data;
    using Parts = std::vector<Proc::SettingsFilterCutController::Part>;

    CutStream(boost::intrusive_ptr<I> source, const Parts& parts);

    // Keeps these parts from now on and starts again from time 0.
    void SetParts(const Parts& parts);

    long long GetDuration() const override;
    long long GetPosition() override { return position_; }
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override;
    void DoSeek() override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Data> Read() override;

private:
    // A kept part: source times [start, end), output time of its start.
    struct Segment {
        long long start;
        long long end;
        long long out;
    };

    // The kept parts within the source's present duration.
    std::vector<Segment> segments() const;
    // The output duration of the segments.
    static long long lengthOf(const std::vector<Segment>& segments);
    // The segment holding output time `time`, or the count past the end.
    std::size_t segmentAt(long long time) const;
    // Goes to output time 0; `sourceFresh` when the source reads from 0.
    void restart(bool sourceFresh);

    Parts parts_;
    // The segments being read, fixed at the last start or seek.
    std::vector<Segment> segments_;
    std::size_t segment_ = 0;
    // The source must first seek to `sourceTime_`.
    bool needsSeek_ = false;
    long long sourceTime_ = 0;
    long long position_ = 0;
    bool ended_ = false;
    // What a requested seek leads to.
    std::size_t seekSegment_ = 0;
    long long seekTime_ = 0;
};

// Makes cut streams over its inputs and hands them its settings.
template <class I>
class CutController final : public Proc::IFilterCutController<I> {
public:
    explicit CutController(const Proc::SettingsFilterCutController& settings);

    void SetSettings(const Proc::SettingsFilterCutController& settings) override;
    boost::intrusive_ptr<I> Connect(const boost::intrusive_ptr<I>& input) override;

private:
    typename CutStream<I>::Parts parts_;
    boost::intrusive_ptr<CutStream<I>> stream_;
};

}  // namespace Korvel::FF
