#include "engine/ImageMetadata.h"

#include "engine/ProcException.h"
#include "engine/metadata/Exif.h"

#include <basekit/ioPath.h>

#include <fstream>
#include <string>

namespace Korvel::Proc {

namespace {

const char* orientationText(int orientation) {
    static const char* const texts[] = {
        IImageMetadata::VAL_ORIENTATION_TOP_LEFT,     IImageMetadata::VAL_ORIENTATION_TOP_RIGHT,
        IImageMetadata::VAL_ORIENTATION_BOTTOM_RIGHT, IImageMetadata::VAL_ORIENTATION_BOTTOM_LEFT,
        IImageMetadata::VAL_ORIENTATION_LEFT_TOP,     IImageMetadata::VAL_ORIENTATION_RIGHT_TOP,
        IImageMetadata::VAL_ORIENTATION_RIGHT_BOTTOM, IImageMetadata::VAL_ORIENTATION_LEFT_BOTTOM,
    };
    return orientation >= 1 && orientation <= 8 ? texts[orientation - 1] : nullptr;
}

}  // namespace

boost::intrusive_ptr<IImageMetadata> ImageMetadata::Create(
    const Korvel::ioPath& path, const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& codec) {
    std::ifstream file(path.string(), std::ios::binary);
    if (!file)
        KORVEL_THROW_PROC(ProcException(), TE_INPUT_CORRUPTED, "Can not read picture \"" + path.string() + "\"");
    Core::Property tree("ImageMetadata");
    if (const std::optional<int> orientation = FF::ReadExifOrientation(file)) {
        const char* text = orientationText(*orientation);
        tree[EXIF][BLOCK_IMAGE][TAG_ORIENTATION][TEXT_VALUE].SetString(text ? text : std::to_string(*orientation));
    }
    return new ImageMetadata(std::move(tree));
}

Core::Property ImageMetadata::GetValue(const std::string& standard, const std::string& block,
                                       const std::string& tag) const {
    if (!tree_.ChildExists(standard) || !tree_[standard].ChildExists(block) || !tree_[standard][block].ChildExists(tag))
        return Core::Property(tag);
    return tree_[standard][block][tag];
}

}  // namespace Korvel::Proc
