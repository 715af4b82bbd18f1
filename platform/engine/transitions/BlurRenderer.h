#pragma once

#include <engine/transitions/Pictures.h>
#include <engine/transitions/TransitionRenderer.h>

#include <cstdint>
#include <vector>

namespace Korvel::FF {

// A crossfade through blur: A blends into a strongly blurred copy of itself
// while it fades into B, and B comes out of its own blurred copy, as the
// settings ask. Blurring is linear, so the blurred shares of A and B are
// made as one picture: the two pictures mixed while they are shrunk to a
// quarter of the size, box-blurred there and enlarged again smoothly, row
// by row, into the sharp mix.
class BlurRenderer final : public TransitionRenderer {
public:
    BlurRenderer(bool blurA, bool blurB) : blurA_(blurA), blurB_(blurB) {}

    void Render(const TransitionPictures& pictures, double progress) override;

private:
    // Per enlarged column: the bytes of its two small neighbours and the
    // right one's weight (0 to 256).
    struct Column {
        int left;
        int right;
        int weight;
    };

    // The blurred picture: A and B mixed with `weightB` of B (0 to 256),
    // shrunk and blurred.
    void shrinkAndBlur(const TransitionPictures& pictures, int weightB);
    // Row y of the blurred picture enlarged to the canvas width, into row_.
    void enlargedRow(int y, int width, int height);

    bool blurA_;
    bool blurB_;
    std::vector<std::uint8_t> small_;
    std::vector<std::uint8_t> scratch_;
    int smallWidth_ = 0;
    int smallHeight_ = 0;
    std::vector<std::uint8_t> between_;  // a small row between two rows
    std::vector<Column> columns_;
    int columnsWidth_ = 0;  // the enlarged width they are for
    int columnsFrom_ = 0;   // and the small one
    std::vector<std::uint8_t> row_;
};

}  // namespace Korvel::FF
