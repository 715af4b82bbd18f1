#include "engine/decode/CodecFactory.h"

#include "engine/ProcException.h"
#include "engine/core/Property.h"
#include "engine/decode/DecodingStream.h"
#include "engine/encode/AudioEncoder.h"
#include "engine/encode/EncodingStream.h"
#include "engine/encode/VideoEncoder.h"
#include "engine/ff/CodecTable.h"
#include "engine/formats/FormatDescription.h"
#include "engine/source/RawStream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/samplefmt.h>
}

#include <memory>
#include <type_traits>

namespace Korvel::FF {

namespace {

const RawStream& rawStreamOf(const boost::intrusive_ptr<Proc::IStreamRaw>& stream, Proc::MediaType type) {
    const auto* raw = dynamic_cast<const RawStream*>(stream.get());
    if (!raw || raw->GetMediaType() != type)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_CODEC_NOT_SUPPORTED,
                          type == Proc::MEDIA_VIDEO ? "Not a video stream of an opened source"
                                                    : "Not an audio stream of an opened source");
    return *raw;
}

// The coded description with the codec identifier of the decoded data.
template <class Description>
boost::intrusive_ptr<const typename Description::element_type> decodedFormat(const Description& coded,
                                                                             const char* codecId) {
    using Format = Conf::FormatDescription<std::remove_const_t<typename Description::element_type>>;
    Core::Property tree = coded->GetProperties();
    tree[Conf::IFormatCodec::TAG_CODEC_ID].SetString(codecId);
    return Format::Create(std::move(tree), coded->GetMetadata());
}

}  // namespace

std::vector<std::string> CodecFactory::GetCodecImplementations(const std::string& codecId, int direction,
                                                               int withHardware) const {
    std::vector<std::string> names;
    const CodecTable& table = CodecTable::Instance();
    const AVCodecDescriptor* descriptor = table.Descriptor(codecId);
    if (!descriptor)
        return names;
    for (const AVCodec* codec : direction == 0 ? table.Decoders(descriptor->id) : table.Encoders(descriptor->id))
        if (withHardware || !(codec->capabilities & AV_CODEC_CAP_HARDWARE))
            names.emplace_back(codec->name);
    return names;
}

boost::intrusive_ptr<Proc::IStreamVideo> CodecFactory::CreateVideoDecoder(
    const boost::intrusive_ptr<Proc::IStreamRaw>& stream) {
    const RawStream& raw = rawStreamOf(stream, Proc::MEDIA_VIDEO);
    const auto coded = boost::dynamic_pointer_cast<const Conf::IFormatCodecVideo>(raw.GetFormatCodec());
    return new VideoDecodingStream(raw.GetCodedStream(), decodedFormat(coded, "rawvideo"));
}

boost::intrusive_ptr<Proc::IStreamAudio> CodecFactory::CreateAudioDecoder(
    const boost::intrusive_ptr<Proc::IStreamRaw>& stream) {
    const RawStream& raw = rawStreamOf(stream, Proc::MEDIA_AUDIO);
    const auto coded = boost::dynamic_pointer_cast<const Conf::IFormatCodecAudio>(raw.GetFormatCodec());
    const auto format = static_cast<AVSampleFormat>(raw.GetCodedStream().parameters->format);
    const AVCodecID pcm = av_get_pcm_codec(av_get_packed_sample_fmt(format), 0);
    return new AudioDecodingStream(raw.GetCodedStream(), decodedFormat(coded, avcodec_get_name(pcm)));
}

boost::intrusive_ptr<Proc::IStream> CodecFactory::CreateVideoEncoder(
    const boost::intrusive_ptr<Proc::IStreamVideo>& stream,
    const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& format) {
    if (!stream || !format)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_CODEC_NOT_SUPPORTED, "No video stream or format to encode");
    return new EncodingStream(std::make_unique<VideoEncoder>(stream, *format), stream, format);
}

boost::intrusive_ptr<Proc::IStream> CodecFactory::CreateAudioEncoder(
    const boost::intrusive_ptr<Proc::IStreamAudio>& stream,
    const boost::intrusive_ptr<const Conf::IFormatCodecAudio>& format) {
    if (!stream || !format)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_CODEC_NOT_SUPPORTED, "No audio stream or format to encode");
    return new EncodingStream(std::make_unique<AudioEncoder>(stream, *format), stream, format);
}

}  // namespace Korvel::FF
