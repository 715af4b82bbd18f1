#include "FilterChecks.h"

#include <engine/IFilterFactory.h>
#include <engine/SampleInfo.h>
#include <engine/core/CoreManager.h>
#include <engine/frames/DataAudioFF.h>
#include <engine/frames/DataVideoFF.h>

extern "C" {
#include <libavutil/imgutils.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace EngineTest {

Korvel::Proc::IFilterFactory& Filters() { return *Korvel::Core::CoreManager::Instance().GetFilterFactory(); }

std::uint64_t PictureHash(const Korvel::Proc::IDataVideo& frame) {
    const AVFrame& data = dynamic_cast<const Korvel::Proc::DataVideoFF&>(frame).GetAVFrame();
    const int bytes = av_image_get_linesize(static_cast<AVPixelFormat>(data.format), data.width, 0);
    std::uint64_t hash = 1469598103934665603ULL;
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < bytes; ++x)
            hash = (hash ^ data.data[0][y * data.linesize[0] + x]) * 1099511628211ULL;
    return hash;
}

std::vector<std::uint8_t> Pixels(const Korvel::Proc::IDataVideo& frame) {
    const AVFrame& data = dynamic_cast<const Korvel::Proc::DataVideoFF&>(frame).GetAVFrame();
    const auto format = static_cast<AVPixelFormat>(data.format);
    std::vector<std::uint8_t> bytes(std::max(0, av_image_get_buffer_size(format, data.width, data.height, 1)));
    av_image_copy_to_buffer(bytes.data(), static_cast<int>(bytes.size()), data.data, data.linesize, format, data.width,
                            data.height, 1);
    return bytes;
}

std::vector<Picture> ReadPictures(Korvel::Proc::IStreamVideo& stream) {
    std::vector<Picture> pictures;
    while (const auto frame = stream.Read())
        pictures.push_back({frame->GetTime(), frame->GetDuration(), PictureHash(*frame)});
    return pictures;
}

namespace {

template <class T>
T valueAt(const std::uint8_t* data, int index) {
    T value;
    std::memcpy(&value, data + index * sizeof(T), sizeof(T));
    return value;
}

}  // namespace

void AppendChannels(const Korvel::Proc::IDataAudio& block, std::vector<std::vector<double>>& channels) {
    using namespace Korvel::Conf;
    const int format = block.GetSampleFormat();
    const bool planar = format >= SF_U8P;
    SampleInfo info;
    info.Init(format, block.GetSampleRate(), block.GetChannelLayout());
    const int count = std::max(1, info.Channels());
    channels.resize(count);
    // Values between two samples of one channel.
    const int step = planar ? 1 : count;
    for (int channel = 0; channel < count; ++channel) {
        const std::uint8_t* data = block.GetData(planar ? channel : 0);
        const int first = planar ? 0 : channel;
        std::vector<double>& samples = channels[channel];
        for (int i = 0; i < block.GetSampleCount(); ++i) {
            const int at = first + i * step;
            switch (planar ? format - (SF_U8P - SF_U8) : format) {
                case SF_S16: samples.push_back(valueAt<std::int16_t>(data, at) / 32768.0); break;
                case SF_S32: samples.push_back(valueAt<std::int32_t>(data, at) / 2147483648.0); break;
                case SF_FLT: samples.push_back(valueAt<float>(data, at)); break;
                case SF_DBL: samples.push_back(valueAt<double>(data, at)); break;
                default: ADD_FAILURE() << "sample format " << format; return;
            }
        }
    }
}

std::vector<std::vector<double>> ReadChannels(Korvel::Proc::IStreamAudio& stream, std::vector<Block>* blocks) {
    std::vector<std::vector<double>> channels;
    while (const auto block = stream.Read()) {
        if (blocks)
            blocks->push_back({block->GetTime(), block->GetDuration(), block->GetSampleCount()});
        AppendChannels(*block, channels);
    }
    return channels;
}

boost::intrusive_ptr<Korvel::Proc::IDataAudio> MakeBlock(const Korvel::Conf::SampleInfo& info, int count,
                                                        const std::function<double(int, long long)>& value,
                                                        long long first) {
    using namespace Korvel::Conf;
    boost::intrusive_ptr<Korvel::Proc::IDataAudio> block = Korvel::Proc::DataAudioFF::CreateBySampleCount(info, count);
    const bool planar = info.IsPlanar();
    const int channels = info.Channels();
    for (int channel = 0; channel < channels; ++channel) {
        std::uint8_t* data = block->GetData(planar ? channel : 0);
        for (int i = 0; i < count; ++i) {
            const int at = planar ? i : i * channels + channel;
            const double v = value(channel, first + i);
            switch (info.SampleType()) {
                case SF_U8P: {
                    const auto s = static_cast<std::uint8_t>(std::lround(std::clamp(v * 128.0 + 128.0, 0.0, 255.0)));
                    std::memcpy(data + at, &s, sizeof s);
                    break;
                }
                case SF_S16P: {
                    const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v * 32768.0, -32768.0, 32767.0)));
                    std::memcpy(data + at * sizeof s, &s, sizeof s);
                    break;
                }
                case SF_S32P: {
                    const auto s = static_cast<std::int32_t>(
                        std::llround(std::clamp(v * 2147483648.0, -2147483648.0, 2147483647.0)));
                    std::memcpy(data + at * sizeof s, &s, sizeof s);
                    break;
                }
                case SF_FLTP: {
                    const auto s = static_cast<float>(v);
                    std::memcpy(data + at * sizeof s, &s, sizeof s);
                    break;
                }
                case SF_DBLP: std::memcpy(data + at * sizeof v, &v, sizeof v); break;
                default: ADD_FAILURE() << "sample format " << info.format; return block;
            }
        }
    }
    return block;
}

std::vector<double> ReadSamples(Korvel::Proc::IStreamAudio& stream, std::vector<Block>* blocks) {
    std::vector<std::vector<double>> channels = ReadChannels(stream, blocks);
    return channels.empty() ? std::vector<double>() : std::move(channels.front());
}

double Rms(const std::vector<double>& samples) {
    double sum = 0;
    for (const double s : samples)
        sum += s * s;
    return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

double Peak(const std::vector<double>& samples) {
    double peak = 0;
    for (const double s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

double ToneFrequency(const std::vector<double>& samples, int rate) {
    long long first = -1;
    long long last = -1;
    long long crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (first < 0)
                first = static_cast<long long>(i);
            last = static_cast<long long>(i);
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * static_cast<double>(rate) / (last - first) : 0;
}

bool SeekTo(Korvel::Proc::IStream& stream, long long time) {
    stream.RequestSeek(time, nullptr);
    stream.DoSeek();
    return stream.GetSeekResult();
}

}  // namespace EngineTest
