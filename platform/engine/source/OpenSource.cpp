#include "engine/OpenSource.h"

#include "engine/IFormatFile.h"
#include "engine/ProcException.h"
#include "engine/ff/FFError.h"
#include "engine/ff/FFPtr.h"
#include "engine/ff/OpenInput.h"
#include "engine/source/Describe.h"
#include "engine/source/MediaSource.h"
#include "engine/source/RawStream.h"
#include "engine/source/SourceCache.h"

#include <basekit/ioPath.h>

extern "C" {
#include <libavutil/encryption_info.h>
}

#include <algorithm>
#include <utility>
#include <vector>

namespace Korvel {

namespace FF {

namespace {

long long toMicroseconds(int64_t time, AVRational base) { return av_rescale_q(time, base, AV_TIME_BASE_Q); }

std::string schemeText(uint32_t scheme) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>((scheme >> shift) & 0xFF);
    return text;
}

// The encryption scheme of protected content, empty for clear content. A
// container names its protection in the stream headers or, like MP4's
// common encryption, only in the side data of each packet, so the first
// packet is looked at too.
std::string encryptionOf(AVFormatContext& container) {
    for (unsigned i = 0; i < container.nb_streams; ++i)
        if (av_stream_get_side_data(container.streams[i], AV_PKT_DATA_ENCRYPTION_INIT_INFO, nullptr))
            return "protected";
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        ThrowError(AVERROR(ENOMEM), "Can not read the first packet");
    if (av_read_frame(&container, packet.get()) < 0)
        return {};
    size_t size = 0;
    const uint8_t* data = av_packet_get_side_data(packet.get(), AV_PKT_DATA_ENCRYPTION_INFO, &size);
    if (!data)
        return {};
    AVEncryptionInfo* info = av_encryption_info_get_side_data(data, size);
    const std::string scheme = info ? schemeText(info->scheme) : "protected";
    av_encryption_info_free(info);
    return scheme.empty() ? "protected" : scheme;
}

// Whether FFmpeg only guessed the file's length from its bit rate, as for
// raw AAC, where the guess can be off by a fifth and more, and the file
// holds nothing but sound, whose packets are quick to read through.
bool guessedSound(const AVFormatContext& container) {
    if (container.duration_estimation_method != AVFMT_DURATION_FROM_BITRATE || container.nb_streams == 0)
        return false;
    for (unsigned i = 0; i < container.nb_streams; ++i)
        if (container.streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            return false;
    return true;
}

// The end of each stream (microseconds after `origin`) as its packets give
// it, reading the file through once; 0 for a stream without timed packets.
std::vector<long long> measuredEnds(AVFormatContext& container, long long origin) {
    std::vector<long long> ends(container.nb_streams, 0);
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        ThrowError(AVERROR(ENOMEM), "Can not read the packets");
    while (av_read_frame(&container, packet.get()) >= 0) {
        const AVStream& stream = *container.streams[packet->stream_index];
        if (packet->pts != AV_NOPTS_VALUE && static_cast<std::size_t>(packet->stream_index) < ends.size()) {
            const int64_t last = packet->pts + std::max<int64_t>(packet->duration, 0);
            long long& end = ends[static_cast<std::size_t>(packet->stream_index)];
            end = std::max(end, toMicroseconds(last, stream.time_base) - origin);
        }
        av_packet_unref(packet.get());
    }
    return ends;
}

CodedStream codedStream(const Korvel::ioPath& path, const AVFormatContext& container, const AVStream& stream,
                        long long origin, long long containerDuration) {
    CodedStream coded;
    coded.path = path;
    coded.format = container.iformat;
    coded.index = stream.index;
    ParametersPtr parameters(avcodec_parameters_alloc());
    if (!parameters || avcodec_parameters_copy(parameters.get(), stream.codecpar) < 0)
        ThrowError(AVERROR(ENOMEM), "Can not copy stream parameters");
    coded.parameters = std::shared_ptr<const AVCodecParameters>(parameters.release(), ParametersFreer());
    coded.timeBase = stream.time_base;
    const AVRational rate =
        av_guess_frame_rate(const_cast<AVFormatContext*>(&container), const_cast<AVStream*>(&stream), nullptr);
    if (rate.num > 0 && rate.den > 0)
        coded.frameRate = rate;
    coded.origin = origin;
    if (stream.start_time != AV_NOPTS_VALUE)
        coded.start = std::max(0LL, toMicroseconds(stream.start_time, stream.time_base) - origin);
    coded.duration = stream.duration != AV_NOPTS_VALUE && stream.duration > 0
                         ? toMicroseconds(stream.duration, stream.time_base)
                         : containerDuration;
    coded.still = IsStill(container, stream);
    return coded;
}

boost::intrusive_ptr<ClientAPI::IMediaSource> readSource(const Korvel::ioPath& path) {
    FF::FormatContextPtr container = FF::OpenInput(path);
    if (const int error = avformat_find_stream_info(container.get(), nullptr); error < 0)
        FF::ThrowError(error, "Can not read the streams of \"" + path.string() + "\"");

    const long long origin = container->start_time != AV_NOPTS_VALUE ? container->start_time : 0;
    long long duration = container->duration != AV_NOPTS_VALUE && container->duration > 0 ? container->duration : 0;
    const int64_t fileSize = container->pb ? avio_size(container->pb) : -1;
    const FF::FileIdentity file = FF::FileIdentity::Of(path.string());
    const std::string encryption = FF::encryptionOf(*container);
    const std::vector<long long> ends =
        FF::guessedSound(*container) ? FF::measuredEnds(*container, origin) : std::vector<long long>();
    if (!ends.empty() && *std::max_element(ends.begin(), ends.end()) > 0)
        duration = *std::max_element(ends.begin(), ends.end());

    std::vector<boost::intrusive_ptr<Proc::IStreamRaw>> streams;
    streams.reserve(container->nb_streams);
    for (unsigned i = 0; i < container->nb_streams; ++i) {
        const AVStream& stream = *container->streams[i];
        FF::CodedStream coded = FF::codedStream(path, *container, stream, origin, duration);
        if (i < ends.size() && ends[i] > 0)
            coded.duration = ends[i];
        coded.file = file;
        streams.push_back(
            new FF::RawStream(FF::MediaTypeOf(stream), std::move(coded), FF::DescribeStream(*container, stream)));
    }
    return new FF::MediaSource(FF::DescribeContainer(*container, encryption, fileSize > 0 ? fileSize : 0), duration,
                               std::move(streams));
}

}  // namespace

}  // namespace FF

namespace ClientAPI {

boost::intrusive_ptr<IMediaSource> OpenSource(const Korvel::ioPath& path) {
    FF::InstallLogging();
    return FF::SourceCache::Instance().Get(path.string(), [&path] { return FF::readSource(path); });
}

}  // namespace ClientAPI

}  // namespace Korvel
