#pragma once

#include <engine/transitions/TransitionRenderer.h>

#include <cstdint>

namespace Korvel::FF {

// The transitions through a plain colour: A turns into the colour in the
// first half, B comes out of it in the second. `power` shapes the turn (1
// linear, below 1 a quick flash).
class TintRenderer final : public TransitionRenderer {
public:
    TintRenderer(std::uint8_t level, double power) : level_(level), power_(power) {}

    void Render(const TransitionPictures& pictures, double progress) override;

private:
    std::uint8_t level_;
    double power_;
};

}  // namespace Korvel::FF
