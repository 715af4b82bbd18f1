#pragma once

#include <engine/transitions/TransitionRenderer.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Korvel::FF {

// The transitions in which A breaks into a grid of pieces that fly off and
// shrink away over B. Each piece starts at its own delay and is gone at the
// end.
class BlocksRenderer final : public TransitionRenderer {
public:
    struct Flight {
        // Fraction of the progress before the piece moves, below 1.
        double delay = 0;
        // Where it ends, in frame heights from where it was.
        double vx = 0;
        double vy = 0;
    };
    // Fills a flight for the piece at (column, row) of `columns` x `rows`.
    using Plan = std::function<Flight(int column, int row, int columns, int rows)>;

    // `columns` pieces across; rows so that the pieces are about square.
    BlocksRenderer(int columns, Plan plan);

    void Render(const TransitionPictures& pictures, double progress) override;

private:
    int columns_;
    Plan plan_;
    std::vector<std::uint32_t> samples_;  // a row's run of samples
};

}  // namespace Korvel::FF
