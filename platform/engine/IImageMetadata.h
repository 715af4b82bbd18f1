#pragma once

#include <basekit/IRefCountable.h>

#include <string>

namespace Korvel::Core {
class Property;
}

namespace Korvel::Proc {

// The metadata stored in a picture file, by standard, block and tag.
class IImageMetadata : public Korvel::IRefCountable {
public:
    static constexpr const char* EXIF = "Exif";
    static constexpr const char* BLOCK_IMAGE = "Image";
    static constexpr const char* TAG_ORIENTATION = "Orientation";
    // The child of a value that holds its text.
    static constexpr const char* TEXT_VALUE = "TextValue";

    // The texts of the EXIF orientations 1 to 8: where row 0 and column 0
    // of the stored picture lie when it is shown upright.
    static constexpr const char* VAL_ORIENTATION_TOP_LEFT = "Top-left";
    static constexpr const char* VAL_ORIENTATION_TOP_RIGHT = "Top-right";
    static constexpr const char* VAL_ORIENTATION_BOTTOM_RIGHT = "Bottom-right";
    static constexpr const char* VAL_ORIENTATION_BOTTOM_LEFT = "Bottom-left";
    static constexpr const char* VAL_ORIENTATION_LEFT_TOP = "Left-top";
    static constexpr const char* VAL_ORIENTATION_RIGHT_TOP = "Right-top";
    static constexpr const char* VAL_ORIENTATION_RIGHT_BOTTOM = "Right-bottom";
    static constexpr const char* VAL_ORIENTATION_LEFT_BOTTOM = "Left-bottom";

    // The value of `tag` in `block` of `standard`: a property named after
    // the tag whose child TEXT_VALUE holds the text; an empty property when
    // the picture has no such value.
    virtual Core::Property GetValue(const std::string& standard, const std::string& block,
                                    const std::string& tag) const = 0;

protected:
    ~IImageMetadata() override = default;
};

}  // namespace Korvel::Proc
