#pragma once

#include <interface/Serialize/Declare.h>

#include <cstdint>

class QPen;

namespace Types {

// An outline: colour as 32-bit ARGB, width in whole pixels, and whether it
// is drawn at all.
class Pen : public Serialize::ISerializable {
    SERIALIZE_DECLARE(Pen)

public:
    static Pen fromQPen(const QPen& pen);
    // A solid line with square caps and bevel joins.
    QPen toQPen() const;

    bool operator==(const Pen& other) const {
        return color == other.color && width == other.width && enabled == other.enabled;
    }
    bool operator!=(const Pen& other) const { return !(*this == other); }

    std::uint32_t color = 0xff000000u;
    int width = 0;
    bool enabled = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Types
