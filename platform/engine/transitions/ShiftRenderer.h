#pragma once

#include <engine/transitions/TransitionRenderer.h>

#include <functional>
#include <vector>

namespace Korvel::FF {

// The transitions that move parts of the pictures without changing them:
// pieces of A and B are copied, in order, at whole-pixel offsets onto a
// black canvas.
class ShiftRenderer final : public TransitionRenderer {
public:
    struct Piece {
        bool fromB = false;
        // The part of the picture, [left, right) x [top, bottom).
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        // Where it lands, relative to where it is.
        int dx = 0;
        int dy = 0;
    };
    using Pieces = std::function<void(int width, int height, double progress, std::vector<Piece>& pieces)>;

    explicit ShiftRenderer(Pieces pieces);

    void Render(const TransitionPictures& pictures, double progress) override;

private:
    Pieces pieces_;
    std::vector<Piece> list_;
};

}  // namespace Korvel::FF
