#include "PatternStreams.h"
#include "../../tests/FilterChecks.h"

#include <engine/ChannelLayout.h>
#include <engine/IFilterFactory.h>
#include <engine/Settings.h>
#include <engine/core/Property.h>
#include <engine/formats/FormatDescription.h>

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <stdexcept>

namespace ComposeTest {

namespace Conf = Korvel::Conf;
namespace Core = Korvel::Core;
namespace Proc = Korvel::Proc;

namespace {

boost::intrusive_ptr<const Conf::IFormatCodecVideo> videoFormat(int width, int height) {
    Core::Property tree(Conf::IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    tree[Conf::IFormatCodec::TAG_CODEC_ID].SetString("rawvideo");
    tree[Conf::IFormatCodecVideo::TAG_WIDTH].SetInt64(width);
    tree[Conf::IFormatCodecVideo::TAG_HEIGHT].SetInt64(height);
    tree[Conf::IFormatCodecVideo::TAG_ASPECTX].SetInt64(1);
    tree[Conf::IFormatCodecVideo::TAG_ASPECTY].SetInt64(1);
    return Conf::FormatCodecVideoDescription::Create(std::move(tree), Core::Property("Metadata"));
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> audioFormat(int format, int channels, int rate) {
    Core::Property tree(Conf::IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    tree[Conf::IFormatCodecAudio::TAG_SAMPLE_RATE].SetInt64(rate);
    tree[Conf::IFormatCodecAudio::TAG_LAYOUT].SetInt64(channels == 1 ? Conf::CL_MONO : Conf::CL_STEREO);
    tree[Conf::IFormatCodecAudio::TAG_SAMPLE_FORMAT].SetInt64(format);
    return Conf::FormatCodecAudioDescription::Create(std::move(tree), Core::Property("Metadata"));
}

void countRead(Calls& calls) {
    ++calls.reads;
    if (calls.throwOnRead)
        throw std::runtime_error("layer read fails");
}

}  // namespace

boost::intrusive_ptr<PatternVideo> PatternVideo::Create(int width, int height, long long frameDuration, int count,
                                                        Paint paint) {
    return new PatternVideo(width, height, frameDuration, count, std::move(paint));
}

boost::intrusive_ptr<PatternVideo> PatternVideo::Plain(int width, int height, long long frameDuration, int count,
                                                       const std::function<Pixel(int frame)>& colour) {
    return Create(width, height, frameDuration, count, [colour](int frame, int, int) { return colour(frame); });
}

PatternVideo::PatternVideo(int width, int height, long long frameDuration, int count, Paint paint)
    : width_(width),
      height_(height),
      frameDuration_(frameDuration),
      count_(count),
      paint_(std::move(paint)),
      format_(videoFormat(width, height)) {}

void PatternVideo::DoSeek() {
    calls.seeks.push_back(seekTo_);
    next_ = static_cast<int>(std::clamp<long long>(seekTo_ / frameDuration_, 0, count_));
}

boost::intrusive_ptr<Proc::IDataVideo> PatternVideo::Read() {
    countRead(calls);
    if (next_ >= count_)
        return nullptr;
    const int frame = next_++;
    auto made = EffectTest::MakeFrame(
        width_, height_, [&](int x, int y) { return paint_(frame, x, y); }, frame * frameDuration_, frameDuration_);
    lastFrame = made.get();
    return made;
}

boost::intrusive_ptr<PatternAudio> PatternAudio::Create(int format, int channels, int rate, long long samples,
                                                        int block, Value value) {
    return new PatternAudio(format, channels, rate, samples, block, std::move(value));
}

PatternAudio::PatternAudio(int format, int channels, int rate, long long samples, int block, Value value)
    : format_code_(format),
      channels_(channels),
      rate_(rate),
      samples_(samples),
      block_(block),
      value_(std::move(value)),
      format_(audioFormat(format, channels, rate)) {}

long long PatternAudio::GetDuration() const { return av_rescale(samples_, AV_TIME_BASE, rate_); }

long long PatternAudio::GetPosition() { return av_rescale(next_, AV_TIME_BASE, rate_); }

void PatternAudio::DoSeek() {
    calls.seeks.push_back(seekTo_);
    next_ = std::clamp<long long>(av_rescale_rnd(seekTo_, rate_, AV_TIME_BASE, AV_ROUND_DOWN), 0, samples_);
}

boost::intrusive_ptr<Proc::IDataAudio> PatternAudio::Read() {
    countRead(calls);
    if (next_ >= samples_)
        return nullptr;
    const long long first = next_;
    const int count = static_cast<int>(std::min<long long>(block_, samples_ - first));
    next_ += count;
    return EffectTest::MakeBlock(format_code_, channels_, rate_, count, av_rescale(first, AV_TIME_BASE, rate_),
                                 [&](int c, int i) { return value_(c, first + i); });
}

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{" << shown.time << " +" << shown.duration << " " << shown.pixel << "}";
}

Shown ShownOf(const Korvel::Proc::IDataVideo& frame) {
    return {frame.GetTime(), frame.GetDuration(), EffectTest::PixelAt(frame, 0, 0)};
}

std::vector<Shown> ReadAll(Korvel::Proc::ISmartMapVideo& map) {
    std::vector<Shown> all;
    while (auto frame = map.Read())
        all.push_back(ShownOf(*frame));
    return all;
}

boost::intrusive_ptr<Korvel::Proc::ISmartMapVideo> NewVideoMap() {
    return EngineTest::Filters().CreateSmartMapVideo(Korvel::Proc::ImplNames::DEFAULT);
}

}  // namespace ComposeTest
