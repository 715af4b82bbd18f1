#pragma once

#include <engine/transitions/Pictures.h>

#include <cstdint>
#include <vector>

namespace Korvel::FF {

// A picture shrunk to a quarter of the width and the height (each pixel the
// mean of a 4 x 4 block), for drawing soft things cheaply, and enlarged
// again smoothly, row by row.
class SmallPicture {
public:
    static constexpr int kFactor = 4;

    // A and B of one size, mixed with `weightB` of B (0 to 256) while
    // they are shrunk.
    void Shrink(const Picture& a, const Picture& b, int weightB);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t* Data() { return pixels_.data(); }
    Canvas AsCanvas() { return {pixels_.data(), static_cast<std::ptrdiff_t>(width_) * 4, width_, height_}; }

    // Row y of the picture enlarged to width x height, bilinear between the
    // small pixels' centres, the ends repeated; valid until the next call.
    const std::uint8_t* EnlargedRow(int y, int width, int height);

private:
    // Per enlarged column: the bytes of its two small neighbours and the
    // right one's weight (0 to 256).
    struct Column {
        int left;
        int right;
        int weight;
    };

    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> between_;  // a small row between two rows
    std::vector<Column> columns_;
    int columnsWidth_ = 0;  // the enlarged width they are for
    int columnsFrom_ = 0;   // and the small one
    std::vector<std::uint8_t> row_;
};

}  // namespace Korvel::FF
