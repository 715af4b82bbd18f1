#include "engine/source/Describe.h"

#include "engine/core/Property.h"
#include "engine/ff/Codes.h"
#include "engine/formats/FormatDescription.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

#include <cmath>
#include <cstring>
#include <string_view>

namespace Korvel::FF {

namespace {

using Conf::IFormatCodec;
using Conf::IFormatCodecAudio;
using Conf::IFormatCodecVideo;
using Conf::IFormatFile;
using Core::Property;

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Clockwise degrees in 0..359 from a display matrix, which FFmpeg states
// counter-clockwise; -1 without one.
int rotationOf(const AVStream& stream) {
    size_t size = 0;
    const uint8_t* matrix = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!matrix || size < 9 * sizeof(int32_t))
        return -1;
    const double counterClockwise = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (std::isnan(counterClockwise))
        return -1;
    const long degrees = std::lround(-counterClockwise) % 360;
    return static_cast<int>(degrees < 0 ? degrees + 360 : degrees);
}

Property describeVideoTags(const AVStream& stream) {
    Property tags = DescribeTags(stream.metadata);
    if (const int rotation = rotationOf(stream); rotation >= 0)
        tags["rotate"].SetInt64(rotation);
    else if (const AVDictionaryEntry* tag = av_dict_get(stream.metadata, "rotate", nullptr, 0))
        tags["rotate"].SetString(tag->value);
    return tags;
}

Core::Ratio rateOf(AVRational rate) {
    return rate.num > 0 && rate.den > 0 ? Core::Ratio{rate.num, rate.den} : Core::Ratio{0, 1};
}

Property describeVideo(const AVFormatContext& container, const AVStream& stream) {
    const AVCodecParameters& codec = *stream.codecpar;
    Property tree(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    tree[IFormatCodec::TAG_BITRATE].SetInt64(codec.bit_rate);
    tree[IFormatCodecVideo::TAG_WIDTH].SetInt64(codec.width);
    tree[IFormatCodecVideo::TAG_HEIGHT].SetInt64(codec.height);
    const bool knownAspect = codec.sample_aspect_ratio.num > 0 && codec.sample_aspect_ratio.den > 0;
    tree[IFormatCodecVideo::TAG_ASPECTX].SetInt64(knownAspect ? codec.sample_aspect_ratio.num : 1);
    tree[IFormatCodecVideo::TAG_ASPECTY].SetInt64(knownAspect ? codec.sample_aspect_ratio.den : 1);
    tree[IFormatCodecVideo::TAG_FPS].SetRatio(
        rateOf(av_guess_frame_rate(const_cast<AVFormatContext*>(&container), const_cast<AVStream*>(&stream), nullptr)));
    tree[IFormatCodecVideo::TAG_IMAGE_FLAG].SetBool(IsStill(container, stream));
    return tree;
}

Property describeAudio(const AVStream& stream) {
    const AVCodecParameters& codec = *stream.codecpar;
    Property tree(IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    tree[IFormatCodec::TAG_BITRATE].SetInt64(codec.bit_rate);
    tree[IFormatCodecAudio::TAG_SAMPLE_RATE].SetInt64(codec.sample_rate);
    tree[IFormatCodecAudio::TAG_LAYOUT].SetInt64(ChannelLayoutCode(codec.ch_layout));
    tree[IFormatCodecAudio::TAG_FRAME_SIZE].SetInt64(codec.frame_size);
    tree[IFormatCodecAudio::TAG_SAMPLE_FORMAT].SetInt64(SampleFormatCode(static_cast<AVSampleFormat>(codec.format)));
    return tree;
}

void setCodecId(Property& tree, AVCodecID id) {
    if (id != AV_CODEC_ID_NONE)
        tree[IFormatCodec::TAG_CODEC_ID].SetString(avcodec_get_name(id));
}

}  // namespace

Property DescribeTags(const AVDictionary* tags) {
    Property tree("Metadata");
    const AVDictionaryEntry* tag = nullptr;
    while ((tag = av_dict_get(tags, "", tag, AV_DICT_IGNORE_SUFFIX)))
        tree[tag->key].SetString(tag->value);
    return tree;
}

bool IsStill(const AVFormatContext& container, const AVStream& stream) {
    if (stream.disposition & AV_DISPOSITION_ATTACHED_PIC)
        return true;
    const std::string_view demuxer = container.iformat->name;
    return demuxer == "image2" || endsWith(demuxer, "_pipe") || demuxer == "image2pipe";
}

Proc::MediaType MediaTypeOf(const AVStream& stream) {
    switch (stream.codecpar->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            return Proc::MEDIA_VIDEO;
        case AVMEDIA_TYPE_AUDIO:
            return Proc::MEDIA_AUDIO;
        case AVMEDIA_TYPE_SUBTITLE:
            return Proc::MEDIA_SUBTITLE;
        case AVMEDIA_TYPE_DATA:
        case AVMEDIA_TYPE_ATTACHMENT:
            return Proc::MEDIA_DATA;
        default:
            return Proc::MEDIA_UNKNOWN;
    }
}

boost::intrusive_ptr<const IFormatCodec> DescribeStream(const AVFormatContext& container, const AVStream& stream) {
    switch (MediaTypeOf(stream)) {
        case Proc::MEDIA_VIDEO: {
            Property tree = describeVideo(container, stream);
            setCodecId(tree, stream.codecpar->codec_id);
            return Conf::FormatCodecVideoDescription::Create(std::move(tree), describeVideoTags(stream));
        }
        case Proc::MEDIA_AUDIO: {
            Property tree = describeAudio(stream);
            setCodecId(tree, stream.codecpar->codec_id);
            return Conf::FormatCodecAudioDescription::Create(std::move(tree), DescribeTags(stream.metadata));
        }
        default: {
            Property tree("FormatCodec");
            setCodecId(tree, stream.codecpar->codec_id);
            return Conf::FormatCodecDescription::Create(std::move(tree), DescribeTags(stream.metadata));
        }
    }
}

boost::intrusive_ptr<const IFormatFile> DescribeContainer(const AVFormatContext& container,
                                                          const std::string& encryption, long long fileSize) {
    Property tree(IFormatFile::TAG_FORMAT_FILE);
    tree[IFormatFile::TAG_CONTAINER].SetString(container.iformat->name);
    tree[IFormatFile::TAG_FORMAT_FILE_SIZE].SetInt64(fileSize);
    tree[IFormatFile::TAG_ENCRYPTION].SetString(encryption);
    const AVDictionaryEntry* own = av_dict_get(container.metadata, KORVEL_METADATA_TAG, nullptr, 0);
    return Conf::FormatFileDescription::Create(std::move(tree), DescribeTags(container.metadata),
                                               own ? own->value : std::string());
}

}  // namespace Korvel::FF
