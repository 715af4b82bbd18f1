#pragma once

#include <engine/IStreamVideo.h>
#include <engine/PixFmt.h>
#include <engine/ProcException.h>
#include <engine/StreamBase.h>
#include <engine/core/Property.h>
#include <engine/core/Statistics.h>
#include <engine/formats/FormatDescription.h>
#include <engine/frames/DataVideoFF.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

// Numbered frames from 0, each SIDE by SIDE BGRA pixels whose blue is the
// frame's index: FRAMES frames of FRAME µs, or frames of the durations given
// (up to 256). A seek goes to the frame whose span holds the target (past
// the end: the end); a release starts again from 0. Only a stream given a
// frame rate describes its format; the others fail to, as the engine's
// base stream does.
class NumberedFrames final : public Korvel::Proc::StreamBase<Korvel::Proc::IStreamVideo> {
public:
    static constexpr long long FRAME = 40000;
    static constexpr int FRAMES = 100;
    static constexpr int SIDE = 4;

    NumberedFrames() : NumberedFrames(std::vector<long long>(FRAMES, FRAME)) {}
    explicit NumberedFrames(const std::vector<long long>& durations, Korvel::Core::Ratio fps = {0, 1})
        : starts_(1, 0) {
        for (long long duration : durations)
            starts_.push_back(starts_.back() + duration);
        if (fps.num > 0) {
            using Format = Korvel::Conf::IFormatCodecVideo;
            Korvel::Core::Property tree(Format::TAG_FORMAT_CODEC_VIDEO);
            tree[Format::TAG_FPS].SetRatio(fps);
            tree[Format::TAG_WIDTH].SetInt64(SIDE);
            tree[Format::TAG_HEIGHT].SetInt64(SIDE);
            format_ = Korvel::Conf::FormatCodecVideoDescription::Create(std::move(tree), Korvel::Core::Property());
        }
    }

    // The number a frame of this stream carries.
    static int numberOf(const Korvel::Proc::IDataVideo& frame) { return frame.GetData(0)[0]; }
    int frameCount() const { return static_cast<int>(starts_.size()) - 1; }
    long long startOf(int frame) const { return starts_[frame]; }
    long long endOf(int frame) const { return starts_[frame + 1]; }
    // The frame whose span holds `time`; frameCount() at or past the end.
    int frameAt(long long time) const {
        return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), std::max(time, 0LL)) -
                                starts_.begin()) -
               1;
    }

    long long GetDuration() const override { return starts_.back(); }
    long long GetPosition() override { return starts_[next_]; }
    void RequestSeek(long long time, boost::intrusive_ptr<Korvel::Proc::IStream>) override {
        if (failSeeks)
            KORVEL_THROW(Korvel::Proc::FilterException(), "Seek failed");
        requested_ = time;
    }
    void DoSeek() override { next_ = std::min(frameAt(requested_), frameCount()); }
    bool GetSeekResult() override { return seekResult; }
    Korvel::Core::Property GetStatistic() const override {
        return Korvel::Core::MakeStatistics("NumberedFrames", 7, static_cast<unsigned long long>(next_));
    }
    void ReleaseInternalData() override { next_ = 0; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override {
        return format_ ? format_ : IStreamVideo::GetFormatCodec();
    }
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override {
        const int index = next_;
        if (index >= frameCount())
            return nullptr;
        if (failReadsFrom >= 0 && index >= failReadsFrom)
            KORVEL_THROW(Korvel::Proc::FilterException(), "Read failed");
        boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame =
            Korvel::Proc::DataVideoFF::Create(Korvel::PF_ARGB32, {SIDE, SIDE, 1, 1});
        for (int y = 0; y < SIDE; ++y) {
            std::uint8_t* p = frame->GetData(0) + y * frame->GetStride(0);
            for (int x = 0; x < SIDE; ++x, p += 4) {
                p[0] = static_cast<std::uint8_t>(index);
                p[1] = 200;
                p[2] = 10;
                p[3] = 255;
            }
        }
        frame->SetTime(starts_[index]);
        frame->SetDuration(starts_[index + 1] - starts_[index]);
        next_ = index + 1;
        ++reads;
        return frame;
    }

    std::atomic<bool> failSeeks{false};
    bool seekResult = true;
    // A read of this frame or a later one throws; -1: none does.
    std::atomic<int> failReadsFrom{-1};
    // Frames handed out.
    std::atomic<int> reads{0};

private:
    std::vector<long long> starts_;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> format_;
    long long requested_ = 0;
    std::atomic<int> next_{0};
};
