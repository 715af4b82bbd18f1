#include "engine/transitions/ShiftRenderer.h"

#include "engine/transitions/Pictures.h"
#include "engine/transitions/PixelMath.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Korvel::FF {

ShiftRenderer::ShiftRenderer(Pieces pieces) : pieces_(std::move(pieces)) {}

void ShiftRenderer::Render(const TransitionPictures& pictures, double progress) {
    const int width = pictures.out.width;
    const int height = pictures.out.height;
    list_.clear();
    pieces_(width, height, progress, list_);
    bool covered = false;
    for (const Piece& piece : list_)
        covered = covered || (piece.dx == 0 && piece.dy == 0 && piece.left <= 0 && piece.top <= 0 &&
                              piece.right >= width && piece.bottom >= height);
    if (!covered)
        for (int y = 0; y < height; ++y) {
            std::uint8_t* out = pictures.out.Row(y);
            for (int x = 0; x < width; ++x)
                Pixels::Black(out + 4 * x);
        }
    for (const Piece& piece : list_) {
        const Picture& from = piece.fromB ? pictures.b : pictures.a;
        const int left = std::max({piece.left, 0, -piece.dx});
        const int right = std::min({piece.right, width, width - piece.dx});
        const int top = std::max({piece.top, 0, -piece.dy});
        const int bottom = std::min({piece.bottom, height, height - piece.dy});
        if (left >= right)
            continue;
        for (int y = top; y < bottom; ++y)
            std::memcpy(pictures.out.At(left + piece.dx, y + piece.dy), from.At(left, y),
                        static_cast<std::size_t>(right - left) * 4);
    }
}

}  // namespace Korvel::FF
