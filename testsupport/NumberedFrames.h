#pragma once

#include <engine/IStreamVideo.h>
#include <engine/PixFmt.h>
#include <engine/ProcException.h>
#include <engine/StreamBase.h>
#include <engine/core/Statistics.h>
#include <engine/frames/DataVideoFF.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

// FRAMES frames of FRAME µs from 0, each SIDE by SIDE BGRA pixels whose blue
// is the frame's index. A seek goes to the frame whose span holds the target
// (past the end: the end); a release starts again from 0.
class NumberedFrames final : public Korvel::Proc::StreamBase<Korvel::Proc::IStreamVideo> {
public:
    static constexpr long long FRAME = 40000;
    static constexpr int FRAMES = 100;
    static constexpr int SIDE = 4;

    long long GetDuration() const override { return FRAMES * FRAME; }
    long long GetPosition() override { return next_ * FRAME; }
    void RequestSeek(long long time, boost::intrusive_ptr<Korvel::Proc::IStream>) override {
        if (failSeeks)
            KORVEL_THROW(Korvel::Proc::FilterException(), "Seek failed");
        requested_ = time;
    }
    void DoSeek() override { next_ = std::min<long long>(std::max(requested_, 0LL) / FRAME, FRAMES); }
    bool GetSeekResult() override { return seekResult; }
    Korvel::Core::Property GetStatistic() const override {
        return Korvel::Core::MakeStatistics("NumberedFrames", 7, static_cast<unsigned long long>(next_));
    }
    void ReleaseInternalData() override { next_ = 0; }
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override {
        if (next_ >= FRAMES)
            return nullptr;
        boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame =
            Korvel::Proc::DataVideoFF::Create(Korvel::PF_ARGB32, {SIDE, SIDE, 1, 1});
        for (int y = 0; y < SIDE; ++y) {
            std::uint8_t* p = frame->GetData(0) + y * frame->GetStride(0);
            for (int x = 0; x < SIDE; ++x, p += 4) {
                p[0] = static_cast<std::uint8_t>(next_);
                p[1] = 200;
                p[2] = 10;
                p[3] = 255;
            }
        }
        frame->SetTime(next_ * FRAME);
        frame->SetDuration(FRAME);
        ++next_;
        return frame;
    }

    std::atomic<bool> failSeeks{false};
    bool seekResult = true;

private:
    long long requested_ = 0;
    long long next_ = 0;
};
