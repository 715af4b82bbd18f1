#pragma once

namespace Korvel::FF {

struct TransitionPictures;

// Draws one transition kind between two pictures. At progress 0 it draws A,
// at 1 B, exactly. Used by one thread at a time; may keep tables between
// calls for the picture size it was last given.
class TransitionRenderer {
public:
    virtual ~TransitionRenderer() = default;
    // Fills the whole canvas for `progress` in [0, 1].
    virtual void Render(const TransitionPictures& pictures, double progress) = 0;
    // Fills at least the canvas rows [first, end) as Render does; the others
    // may be left as they were. By default the whole canvas.
    virtual void RenderRows(const TransitionPictures& pictures, double progress, int first, int end) {
        (void)first;
        (void)end;
        Render(pictures, progress);
    }
};

}  // namespace Korvel::FF
