#pragma once

#include <engine/transitions/Pictures.h>
#include <engine/transitions/TransitionRenderer.h>

#include <cstdint>
#include <vector>

namespace Korvel::FF {

// A crossfade through blur: A blends into a strongly blurred copy of itself
// while it fades into B, and B comes out of its own blurred copy, as the
// settings ask. The blurred copies are box blurs made at a quarter of the
// size and enlarged again smoothly.
class BlurRenderer final : public TransitionRenderer {
public:
    BlurRenderer(bool blurA, bool blurB) : blurA_(blurA), blurB_(blurB) {}

    void Render(const TransitionPictures& pictures, double progress) override;

private:
    struct Small {
        std::vector<std::uint8_t> pixels;
        std::vector<std::uint8_t> scratch;
        std::vector<std::uint16_t> blended;  // a row between two rows, times 16
        // Per enlarged column: the bytes of its two small neighbours and the
        // right one's weight (0 to 255).
        struct Column {
            int left;
            int right;
            int weight;
        };
        std::vector<Column> columns;
        int columnsWidth = 0;  // the enlarged width they are for
        int columnsFrom = 0;   // and the small one
        int width = 0;
        int height = 0;
    };

    static void shrinkAndBlur(const Picture& picture, Small& small);
    // Row y of the small picture enlarged to `width` pixels.
    static void enlargedRow(Small& small, int y, int width, int height, std::vector<std::uint8_t>& row);

    bool blurA_;
    bool blurB_;
    Small smallA_;
    Small smallB_;
    std::vector<std::uint8_t> rowA_;
    std::vector<std::uint8_t> rowB_;
    std::vector<std::uint8_t> mixedA_;
    std::vector<std::uint8_t> mixedB_;
};

}  // namespace Korvel::FF
