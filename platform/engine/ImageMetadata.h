#pragma once

#include <engine/IFormatCodecVideo.h>
#include <engine/IImageMetadata.h>
#include <engine/core/Property.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel {
class ioPath;
}

namespace Korvel::Proc {

// The EXIF orientation of a JPEG, PNG or TIFF picture; other files have
// none. Reading stops at the picture data, so only the file's head is read.
class ImageMetadata final : public IImageMetadata {
public:
    // Reads the metadata of the picture at `path`; `codec` describes its
    // stream and may be null, as the file's kind is taken from its content.
    // Throws ProcException (TE_INPUT_CORRUPTED) when the file cannot be read
    // or its EXIF block is damaged.
    static boost::intrusive_ptr<IImageMetadata> Create(
        const Korvel::ioPath& path, const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& codec);

    Core::Property GetValue(const std::string& standard, const std::string& block,
                            const std::string& tag) const override;

private:
    explicit ImageMetadata(Core::Property tree) : tree_(std::move(tree)) {}

    // Standards, their blocks, their tags.
    const Core::Property tree_;
};

}  // namespace Korvel::Proc
