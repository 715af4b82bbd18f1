#include "engine/encode/Encoder.h"

#include "engine/AcceleratedCoders.h"
#include "engine/IFormatCodec.h"
#include "engine/ProcException.h"
#include "engine/ff/EncoderChoices.h"
#include "engine/ff/FFError.h"

extern "C" {
#include <libavutil/dict.h>
}

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Korvel::FF {

namespace {

std::string codecIdOf(const Conf::IFormatCodec& format) {
    const Core::Property& tree = format.GetProperties();
    return tree.ChildExists(Conf::IFormatCodec::TAG_CODEC_ID) ? tree[Conf::IFormatCodec::TAG_CODEC_ID].GetString()
                                                               : std::string();
}

struct DictionaryFreer {
    void operator()(AVDictionary* dictionary) const { av_dict_free(&dictionary); }
};

}  // namespace

long long PositiveOr(const Core::Property& tree, const char* tag, long long fallback) {
    if (!tree.ChildExists(tag) || tree[tag].GetString().empty())
        return fallback;
    const long long value = tree[tag].GetInt64();
    return value > 0 ? value : fallback;
}

Encoder::Encoder(const Conf::IFormatCodec& format, AVMediaType type)
    : Encoder(format, type, type == AVMEDIA_TYPE_VIDEO ? Proc::ChooseAcceleratedEncoder(codecIdOf(format)) : "") {}

Encoder::Encoder(const Conf::IFormatCodec& format, AVMediaType type, const std::string& implName)
    : settings_(format.GetProperties()),
      encoder_(implName.empty() ? FindSoftwareEncoder(codecIdOf(format), type) : avcodec_find_encoder_by_name(implName.c_str())),
      codecId_(codecIdOf(format)),
      intel_(!implName.empty() && implName == Conf::GetAcceleratedEncoder(Conf::ACCELERATOR_INTEL_HW, codecId_)) {
    if (codecId_.empty())
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_CODEC_NOT_SUPPORTED, "The format to encode names no codec");
    if (!encoder_)
        fail(Proc::TE_CODEC_NOT_SUPPORTED, std::string("No ") + (type == AVMEDIA_TYPE_VIDEO ? "video" : "audio") +
                                               " encoder for the codec " + codecId_);
    codec_.reset(avcodec_alloc_context3(encoder_));
    if (!codec_)
        fail(Proc::TE_OUT_OF_MEMORY, "Can not make the encoder " + name());
}

Encoder::~Encoder() = default;

std::string Encoder::name() const { return encoder_ ? std::string(encoder_->name) + " (" + codecId_ + ")" : codecId_; }

void Encoder::fail(Proc::TranscodingErrors code, const std::string& what) const {
    BOOST_THROW_EXCEPTION(Proc::ProcException() << Proc::TagErrorCode(code) << Proc::TagCodecId(codecId_)
                                                << Korvel::TagDescription(what)
                                                << Korvel::TagCallStack(Korvel::GetCallStack()));
}

void Encoder::applyBitrate(AVCodecContext& codec) const {
    const long long bitrate = PositiveOr(settings_, Conf::IFormatCodec::TAG_BITRATE, 0);
    if (bitrate == 0)
        return;
    codec.bit_rate = bitrate;
    const bool constant =
        settings_.ChildExists(Conf::IFormatCodec::TAG_BITRATE_MODE) &&
        settings_[Conf::IFormatCodec::TAG_BITRATE_MODE].GetString() != Conf::IFormatCodec::TAG_BITRATE_MODE_VBR;
    if (constant) {
        codec.rc_max_rate = bitrate;
        codec.rc_buffer_size = static_cast<int>(std::min<long long>(bitrate, INT32_MAX));
    }
}

void Encoder::Open(bool globalHeader) {
    configure(*codec_);
    applyBitrate(*codec_);
    if (globalHeader || (settings_.ChildExists(Conf::IFormatCodec::TAG_GLOBAL_HEADER) &&
                         settings_[Conf::IFormatCodec::TAG_GLOBAL_HEADER].GetBool()))
        codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (encoder_->capabilities & AV_CODEC_CAP_EXPERIMENTAL)
        codec_->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
    codec_->thread_count = 0;

    AVDictionary* raw = nullptr;
    if (settings_.ChildExists(Conf::IFormatCodec::TAG_CODEC_PARAMS))
        for (const Core::Property& option : settings_[Conf::IFormatCodec::TAG_CODEC_PARAMS].GetChildren())
            av_dict_set(&raw, option.GetName().c_str(), option.GetString().c_str(), 0);
    const int error = avcodec_open2(codec_.get(), encoder_, &raw);
    std::unique_ptr<AVDictionary, DictionaryFreer> unused(raw);
    if (error < 0)
        fail(error == AVERROR(ENOMEM) ? Proc::TE_OUT_OF_MEMORY
             : intel_                 ? Proc::TE_INTEL_MEDIA_FAILED
                                      : Proc::TE_CODEC_OPEN_FAILED,
             "Can not open the encoder " + name() + ": " + ErrorText(error));
    const AVDictionaryEntry* entry = nullptr;
    while ((entry = av_dict_get(unused.get(), "", entry, AV_DICT_IGNORE_SUFFIX)))
        LOG(WARNING) << "The encoder " << name() << " has no option " << entry->key;
    opened(*codec_);
}

void Encoder::send(const AVFrame* frame) {
    if (!frame)
        flushing_ = true;
    if (const int error = avcodec_send_frame(codec_.get(), frame); error < 0 && error != AVERROR_EOF)
        fail(error == AVERROR(ENOMEM) ? Proc::TE_OUT_OF_MEMORY : Proc::TE_CODEC_OPEN_FAILED,
             "The encoder " + name() + " failed: " + ErrorText(error));
}

PacketPtr Encoder::Next() {
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        fail(Proc::TE_OUT_OF_MEMORY, "Can not make a packet for " + name());
    while (!ended_) {
        const int result = avcodec_receive_packet(codec_.get(), packet.get());
        if (result == 0)
            return packet;
        if (result == AVERROR_EOF || (result == AVERROR(EAGAIN) && flushing_)) {
            ended_ = true;
            break;
        }
        if (result != AVERROR(EAGAIN))
            fail(result == AVERROR(ENOMEM) ? Proc::TE_OUT_OF_MEMORY : Proc::TE_CODEC_OPEN_FAILED,
                 "The encoder " + name() + " failed: " + ErrorText(result));
        feed();
    }
    return nullptr;
}

}  // namespace Korvel::FF
