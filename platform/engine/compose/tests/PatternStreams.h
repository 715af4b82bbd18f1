#pragma once

#include "../../effects/tests/EffectFrames.h"

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/StreamBase.h>
#include <engine/compose/ISmartMapVideo.h>

#include <functional>
#include <ostream>
#include <vector>

// Small generated streams of known content for the composition tests.
namespace ComposeTest {

using EffectTest::Pixel;

// A stream's calls that the tests look at.
struct Calls {
    std::vector<long long> seeks;  // targets of DoSeek, in order
    int reads = 0;
    int releases = 0;  // calls of ReleaseInternalData
    bool throwOnRead = false;  // Read throws std::runtime_error
};

// BGRA video of `count` frames `frameDuration` µs long from time 0; pixel
// (x, y) of frame i is paint(i, x, y). Seeks go to the frame whose span
// holds the time.
class PatternVideo final : public Korvel::Proc::StreamBase<Korvel::Proc::IStreamVideo> {
public:
    using Paint = std::function<Pixel(int frame, int x, int y)>;

    static boost::intrusive_ptr<PatternVideo> Create(int width, int height, long long frameDuration, int count,
                                                     Paint paint);
    // Every pixel of frame i is colour(i).
    static boost::intrusive_ptr<PatternVideo> Plain(int width, int height, long long frameDuration, int count,
                                                    const std::function<Pixel(int frame)>& colour);

    long long GetDuration() const override { return frameDuration_ * count_; }
    long long GetPosition() override { return next_ * frameDuration_; }
    void RequestSeek(long long time, boost::intrusive_ptr<Korvel::Proc::IStream>) override { seekTo_ = time; }
    void DoSeek() override;
    bool GetSeekResult() override { return true; }
    void ReleaseInternalData() override {
        ++calls.releases;
        next_ = 0;
    }
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override { return format_; }

    Calls calls;
    // The frame the last read handed out.
    const Korvel::Proc::IDataVideo* lastFrame = nullptr;

private:
    PatternVideo(int width, int height, long long frameDuration, int count, Paint paint);

    const int width_;
    const int height_;
    const long long frameDuration_;
    const int count_;
    const Paint paint_;
    const boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> format_;
    int next_ = 0;
    long long seekTo_ = 0;
};

// Audio of `samples` samples per channel at `rate` in an FFmpeg sample
// format (s16 or flt, packed or planar) in blocks of `block` samples; sample
// i of channel c is value(c, i) in the format's own units. Seeks go to the
// sample that starts at or before the time.
class PatternAudio final : public Korvel::Proc::StreamBase<Korvel::Proc::IStreamAudio> {
public:
    using Value = std::function<double(int channel, long long sample)>;

    static boost::intrusive_ptr<PatternAudio> Create(int format, int channels, int rate, long long samples, int block,
                                                     Value value);

    long long GetDuration() const override;
    long long GetPosition() override;
    void RequestSeek(long long time, boost::intrusive_ptr<Korvel::Proc::IStream>) override { seekTo_ = time; }
    void DoSeek() override;
    bool GetSeekResult() override { return true; }
    void ReleaseInternalData() override {
        ++calls.releases;
        next_ = 0;
    }
    boost::intrusive_ptr<Korvel::Proc::IDataAudio> Read() override;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecAudio> GetFormatCodec() const override { return format_; }

    Calls calls;

private:
    PatternAudio(int format, int channels, int rate, long long samples, int block, Value value);

    const int format_code_;
    const int channels_;
    const int rate_;
    const long long samples_;
    const int block_;
    const Value value_;
    const boost::intrusive_ptr<const Korvel::Conf::IFormatCodecAudio> format_;
    long long next_ = 0;
    long long seekTo_ = 0;
};

// What the tests see of an output frame: its timing and its top-left pixel.
struct Shown {
    long long time;
    long long duration;
    Pixel pixel;

    bool operator==(const Shown& other) const {
        return time == other.time && duration == other.duration && pixel == other.pixel;
    }
};

std::ostream& operator<<(std::ostream& out, const Shown& shown);
Shown ShownOf(const Korvel::Proc::IDataVideo& frame);
// Reads the map to its end.
std::vector<Shown> ReadAll(Korvel::Proc::ISmartMapVideo& map);

// A new video smart map of the engine's default kind.
boost::intrusive_ptr<Korvel::Proc::ISmartMapVideo> NewVideoMap();

}  // namespace ComposeTest
