#pragma once

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <engine/SampleInfo.h>

#include <cstdint>
#include <functional>
#include <vector>

// What the filter tests measure of the frames and samples a stream gives.
namespace Korvel::Proc {
class IFilterFactory;
}

namespace EngineTest {

Korvel::Proc::IFilterFactory& Filters();

// A frame's times and a hash of its first plane's visible bytes.
struct Picture {
    long long time;
    long long duration;
    std::uint64_t hash;
};

std::uint64_t PictureHash(const Korvel::Proc::IDataVideo& frame);
// Every plane's visible bytes, row after row.
std::vector<std::uint8_t> Pixels(const Korvel::Proc::IDataVideo& frame);
// Reads the stream to its end.
std::vector<Picture> ReadPictures(Korvel::Proc::IStreamVideo& stream);

// One block of samples as read.
struct Block {
    long long time;
    long long duration;
    int samples;
};
// The samples of the first channel as values from -1 to 1, read to the end;
// `blocks`, when given, receives every block read.
std::vector<double> ReadSamples(Korvel::Proc::IStreamAudio& stream, std::vector<Block>* blocks = nullptr);
// Appends the samples of `block`, channel by channel, as values from -1 to 1.
void AppendChannels(const Korvel::Proc::IDataAudio& block, std::vector<std::vector<double>>& channels);
// A block of `count` samples in the description `info`, at time 0: sample i
// of channel c is value(c, first + i), from -1 to 1.
boost::intrusive_ptr<Korvel::Proc::IDataAudio> MakeBlock(const Korvel::Conf::SampleInfo& info, int count,
                                                        const std::function<double(int, long long)>& value,
                                                        long long first = 0);
// The same for every channel: one list of samples per channel.
std::vector<std::vector<double>> ReadChannels(Korvel::Proc::IStreamAudio& stream, std::vector<Block>* blocks = nullptr);

double Rms(const std::vector<double>& samples);
double Peak(const std::vector<double>& samples);
// The frequency of a tone from its rising zero crossings.
double ToneFrequency(const std::vector<double>& samples, int rate);

// Seeks in two phases and tells the seek's result.
bool SeekTo(Korvel::Proc::IStream& stream, long long time);

}  // namespace EngineTest
