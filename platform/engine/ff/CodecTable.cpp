#include "engine/ff/CodecTable.h"

#include <algorithm>

namespace Korvel::FF {

const CodecTable& CodecTable::Instance() {
    // Never destroyed: coders are looked up while the statics go.
    static const auto* table = new CodecTable;
    return *table;
}

CodecTable::CodecTable() {
    for (const AVCodecDescriptor* descriptor = avcodec_descriptor_next(nullptr); descriptor;
         descriptor = avcodec_descriptor_next(descriptor))
        descriptors_.emplace(descriptor->name, descriptor);
    void* iterator = nullptr;
    while (const AVCodec* codec = av_codec_iterate(&iterator)) {
        Coders& coders = coders_[codec->id];
        (av_codec_is_decoder(codec) ? coders.decoders : coders.encoders).push_back(codec);
    }
}

const AVCodecDescriptor* CodecTable::Descriptor(const std::string& name) const {
    const auto found = descriptors_.find(name);
    return found != descriptors_.end() ? found->second : nullptr;
}

const CodecTable::Coders& CodecTable::codersOf(AVCodecID id) const {
    static const Coders none;
    const auto found = coders_.find(id);
    return found != coders_.end() ? found->second : none;
}

const std::vector<const AVCodec*>& CodecTable::Decoders(AVCodecID id) const { return codersOf(id).decoders; }

const std::vector<const AVCodec*>& CodecTable::Encoders(AVCodecID id) const { return codersOf(id).encoders; }

const AVCodec* PreferredCoder(const std::vector<const AVCodec*>& coders) {
    const auto stable = std::find_if(coders.begin(), coders.end(), [](const AVCodec* codec) {
        return !(codec->capabilities & AV_CODEC_CAP_EXPERIMENTAL);
    });
    return stable != coders.end() ? *stable : coders.empty() ? nullptr : coders.front();
}

}  // namespace Korvel::FF
