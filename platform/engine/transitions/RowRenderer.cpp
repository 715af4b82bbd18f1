#include "engine/transitions/RowRenderer.h"

#include "engine/transitions/Pictures.h"

#include <algorithm>

namespace Korvel::FF {

void RowRenderer::Render(const TransitionPictures& pictures, double progress) {
    RenderRows(pictures, progress, 0, pictures.out.height);
}

void RowRenderer::RenderRows(const TransitionPictures& pictures, double progress, int first, int end) {
    first = std::clamp(first, 0, pictures.out.height);
    end = std::clamp(end, first, pictures.out.height);
    if (pictures.out.width > 0 && first < end)
        DrawRows(pictures, progress, first, end);
}

}  // namespace Korvel::FF
