#pragma once

#include <engine/IFormatCodecAudio.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IFormatFile.h>
#include <engine/core/Property.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <utility>

namespace Korvel::Conf {

// A description made once and never changed: a property tree, the tags, and
// for a container its own metadata text. I is IFormatFile, IFormatCodec
// (a stream of another kind), IFormatCodecVideo or IFormatCodecAudio.
template <class I>
class FormatDescription final : public I {
public:
    static boost::intrusive_ptr<const I> Create(Core::Property properties, Core::Property metadata,
                                                std::string korvelMetadata = {}) {
        return new FormatDescription(std::move(properties), std::move(metadata), std::move(korvelMetadata));
    }

    const Core::Property& GetProperties() const override { return properties_; }
    const Core::Property& GetMetadata() const override { return metadata_; }

    // Used by IFormatFile only.
    std::string GetKorvelSpecificMetadata() const { return korvelMetadata_; }

private:
    FormatDescription(Core::Property properties, Core::Property metadata, std::string korvelMetadata)
        : properties_(std::move(properties)),
          metadata_(std::move(metadata)),
          korvelMetadata_(std::move(korvelMetadata)) {}

    const Core::Property properties_;
    const Core::Property metadata_;
    const std::string korvelMetadata_;
};

using FormatFileDescription = FormatDescription<IFormatFile>;
using FormatCodecDescription = FormatDescription<IFormatCodec>;
using FormatCodecVideoDescription = FormatDescription<IFormatCodecVideo>;
using FormatCodecAudioDescription = FormatDescription<IFormatCodecAudio>;

}  // namespace Korvel::Conf
