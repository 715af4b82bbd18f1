#pragma once

#include <engine/IDataAudio.h>
#include <engine/IDataVideo.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

// Small generated frames and blocks for the effect tests.
namespace EffectTest {

// One BGRA pixel.
struct Pixel {
    std::uint8_t b = 0, g = 0, r = 0, a = 0;

    bool operator==(const Pixel& other) const { return b == other.b && g == other.g && r == other.r && a == other.a; }
    bool operator!=(const Pixel& other) const { return !(*this == other); }
};
std::ostream& operator<<(std::ostream& out, const Pixel& pixel);

// Opaque colours.
constexpr Pixel RED{0, 0, 255, 255};
constexpr Pixel GREEN{0, 255, 0, 255};
constexpr Pixel BLUE{255, 0, 0, 255};
constexpr Pixel CLEAR{0, 0, 0, 0};

// A pixel telling its place: blue x, green y, red 7.
Pixel Marked(int x, int y);

// A BGRA frame of the engine whose pixel (x, y) is paint(x, y).
boost::intrusive_ptr<Korvel::Proc::IDataVideo> MakeFrame(int width, int height,
                                                         const std::function<Pixel(int x, int y)>& paint,
                                                         long long time = 0, long long duration = 40000,
                                                         int aspectNum = 1, int aspectDen = 1);
// A second frame object sharing the frame's pixels, as a decoder's frames do.
boost::intrusive_ptr<Korvel::Proc::IDataVideo> Shared(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame);

bool IsBgra(const Korvel::Proc::IDataVideo& frame);
Pixel PixelAt(const Korvel::Proc::IDataVideo& frame, int x, int y);
// The frame's pixels in BGRA, row by row, whatever its format.
std::vector<Pixel> PixelsOf(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame);

// A block of `count` samples per channel of an FFmpeg sample format at
// `rate`, channel c's sample i being value(c, i).
boost::intrusive_ptr<Korvel::Proc::IDataAudio> MakeBlock(int format, int channels, int rate, int count,
                                                         long long time,
                                                         const std::function<double(int c, int i)>& value);
// Sample i of channel c, in the block's own units.
double SampleAt(const Korvel::Proc::IDataAudio& block, int channel, int i);

}  // namespace EffectTest
