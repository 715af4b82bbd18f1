#pragma once

#include <engine/transitions/TransitionRenderer.h>

namespace Korvel::FF {

// A transition kind that draws any band of rows on its own: Render draws
// them all, RenderRows only those asked for.
class RowRenderer : public TransitionRenderer {
public:
    void Render(const TransitionPictures& pictures, double progress) final;
    void RenderRows(const TransitionPictures& pictures, double progress, int first, int end) final;

protected:
    // Draws the canvas rows [first, end), a band within the canvas, not
    // empty.
    virtual void DrawRows(const TransitionPictures& pictures, double progress, int first, int end) = 0;
};

}  // namespace Korvel::FF
