#pragma once

#include <engine/transitions/TransitionRenderer.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Korvel::FF {

namespace Pixels {
class Sampler;
}

// The transitions that fold, turn or roll the pictures about lines across
// the frame: each line across the main axis (a column, or a row) shows one
// line of A or B, stretched across about the middle and shaded; what it
// does not cover is black. Samples are bilinear, between lines too, and the
// ends of a line are smooth.
class LineMapRenderer final : public TransitionRenderer {
public:
    enum class Axis { Columns, Rows };
    enum class Source { None, A, B };
    struct Line {
        Source source = Source::None;
        // The line of the source, in pixels along the main axis; between
        // two lines it is mixed from both.
        double u = 0;
        // Share of the cross extent that the line covers, about the middle.
        double extent = 1;
        // Brightness, 0 to 1.
        double shade = 1;
    };
    // Fills `lines` (`count` lines along the main axis, the first at the
    // start) for the progress. At 0 line i must show line i of A in full,
    // at 1 line i of B.
    using Map = std::function<void(int count, double progress, std::vector<Line>& lines)>;

    // `mirrored` runs the map from the other end of the axis.
    LineMapRenderer(Axis axis, bool mirrored, Map map);

    void Render(const TransitionPictures& pictures, double progress) override;

private:
    struct Prepared {
        const Pixels::Sampler* sampler = nullptr;  // null for black
        long long u = 0;          // the source line, 16.16
        long long first = 0;      // source position of the line's first pixel, 16.16
        long long stepFixed = 0;  // its step per pixel, 16.16
        long long extent = 0;     // the line's extent, 16.16
        // How far inside its ends a pixel must lie to be wholly covered;
        // as far outside, it is not covered at all.
        long long margin = 0;
        int shade = 256;
    };

    // The pixels [first, second) of a line of `count` that lie wholly
    // inside it; `end` is where its last pixel ends, 16.16.
    static std::pair<int, int> whole(const Prepared& p, int count, long long end);

    Axis axis_;
    bool mirrored_;
    Map map_;
    std::vector<Line> lines_;
    std::vector<Prepared> prepared_;
    // Per column, or per pixel of a row: the source points, their steps per
    // row, the shades, the rows [wholeFrom_, wholeTo_) wholly inside, and
    // the samples.
    std::vector<int> xs_;
    std::vector<int> ys_;
    std::vector<int> steps_;
    std::vector<int> shades_;
    std::vector<int> wholeFrom_;
    std::vector<int> wholeTo_;
    std::vector<std::uint32_t> samples_;
};

}  // namespace Korvel::FF
