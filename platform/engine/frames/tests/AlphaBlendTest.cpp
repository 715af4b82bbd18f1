#include <engine/frames/AlphaBlend.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Korvel::FF::BlendOver;
using Bgra = std::array<std::uint8_t, 4>;

// Straight-alpha source-over worked out in floating point, rounded once.
Bgra reference(const Bgra& source, const Bgra& target, int alpha) {
    const double a = std::floor(source[3] * alpha / 255.0 + 0.5);
    if (a == 0)
        return target;
    const double d = target[3];
    const double total = 255 * a + d * (255 - a);
    Bgra out;
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>(std::floor((255 * a * source[c] + d * (255 - a) * target[c]) / total + 0.5));
    out[3] = static_cast<std::uint8_t>(std::floor(total / 255 + 0.5));
    return out;
}

// A picture with `gap` spare bytes after each row, which a blend must not touch.
struct Picture {
    int width;
    int height;
    int gap;
    std::vector<std::uint8_t> bytes;

    Picture(int w, int h, int g = 12)
        : width(w), height(h), gap(g), bytes(static_cast<std::size_t>(stride()) * h, 0xA5) {}

    int stride() const { return width * 4 + gap; }
    std::uint8_t* at(int x, int y) { return bytes.data() + static_cast<std::size_t>(y) * stride() + x * 4; }
    const std::uint8_t* at(int x, int y) const {
        return bytes.data() + static_cast<std::size_t>(y) * stride() + x * 4;
    }
    Bgra get(int x, int y) const {
        Bgra p;
        std::copy(at(x, y), at(x, y) + 4, p.begin());
        return p;
    }
    void set(int x, int y, const Bgra& p) { std::copy(p.begin(), p.end(), at(x, y)); }
    template <typename Paint>
    void paint(Paint colourAt) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                set(x, y, colourAt(x, y));
    }
    Korvel::FF::ConstBgraRows rows() const { return {bytes.data(), stride(), width, height}; }
    Korvel::FF::MutableBgraRows mutableRows() { return {bytes.data(), stride(), width, height}; }
};

std::string text(const Bgra& p) {
    return "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
           std::to_string(p[3]) + ")";
}

// Blends and checks every target pixel and every spare byte against the
// reference; returns the first difference, empty when there is none.
std::string blendAndCompare(const Picture& source, Picture target, int x, int y, int alpha) {
    Picture expected = target;
    for (int ty = 0; ty < target.height; ++ty)
        for (int tx = 0; tx < target.width; ++tx) {
            const int sx = tx - x, sy = ty - y;
            if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height)
                continue;
            expected.set(tx, ty, reference(source.get(sx, sy), target.get(tx, ty), alpha));
        }
    BlendOver(source.rows(), target.mutableRows(), x, y, alpha);
    for (int ty = 0; ty < target.height; ++ty)
        for (int tx = 0; tx < target.width; ++tx)
            if (target.get(tx, ty) != expected.get(tx, ty))
                return "pixel " + std::to_string(tx) + "," + std::to_string(ty) + ": " + text(target.get(tx, ty)) +
                       " instead of " + text(expected.get(tx, ty));
    if (target.bytes != expected.bytes)
        return "a byte outside the pixels changed";
    return "";
}

Bgra randomPixel(std::mt19937& random, int alphaFrom, int alphaTo) {
    std::uniform_int_distribution<int> byte(0, 255), alpha(alphaFrom, alphaTo);
    return {std::uint8_t(byte(random)), std::uint8_t(byte(random)), std::uint8_t(byte(random)),
            std::uint8_t(alpha(random))};
}

TEST(AlphaBlend, KnownColours) {
    struct Case {
        const char* name;
        Bgra source, target;
        int alpha;
        Bgra expected;
    };
    const Case cases[] = {
        {"opaque over opaque", {10, 20, 30, 255}, {200, 100, 50, 255}, 255, {10, 20, 30, 255}},
        {"half red over opaque blue", {0, 0, 255, 128}, {255, 0, 0, 255}, 255, {127, 0, 128, 255}},
        {"opaque red at half global alpha", {0, 0, 255, 255}, {255, 0, 0, 255}, 128, {127, 0, 128, 255}},
        {"anything over clear keeps its colour", {40, 80, 120, 77}, {9, 9, 9, 0}, 255, {40, 80, 120, 77}},
        {"global alpha scales alpha over clear", {40, 80, 120, 200}, {9, 9, 9, 0}, 51, {40, 80, 120, 40}},
        {"clear source leaves the target", {40, 80, 120, 0}, {1, 2, 3, 4}, 255, {1, 2, 3, 4}},
        {"half over half", {0, 0, 255, 128}, {255, 0, 0, 128}, 255, {85, 0, 170, 192}},
        {"zero global alpha leaves the target", {40, 80, 120, 255}, {1, 2, 3, 4}, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // Wide enough for whole runs of pixels and a tail.
        Picture source(41, 1), target(41, 1);
        source.paint([&](int, int) { return c.source; });
        target.paint([&](int, int) { return c.target; });
        BlendOver(source.rows(), target.mutableRows(), 0, 0, c.alpha);
        for (int x : {0, 15, 16, 40})
            EXPECT_EQ(text(target.get(x, 0)), text(c.expected)) << c.name << " at " << x;
    }
}

TEST(AlphaBlend, MatchesTheReference) {
    // Each row of the table fills the two pictures with another mix of
    // alphas, so that every way through the routine is taken.
    struct Case {
        const char* name;
        int sourceAlphaFrom, sourceAlphaTo, targetAlphaFrom, targetAlphaTo, alpha;
    };
    const Case cases[] = {
        {"opaque over opaque", 255, 255, 255, 255, 255},
        {"translucent over opaque", 1, 254, 255, 255, 255},
        {"any over opaque", 0, 255, 255, 255, 255},
        {"any over clear", 0, 255, 0, 0, 255},
        {"any over translucent", 0, 255, 1, 254, 255},
        {"any over any", 0, 255, 0, 255, 255},
        {"any over any at global alpha 100", 0, 255, 0, 255, 100},
        {"opaque over any at global alpha 1", 255, 255, 0, 255, 1},
        {"clear over any", 0, 0, 0, 255, 255},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        Picture source(53, 9), target(53, 9);
        source.paint([&](int, int) { return randomPixel(random, c.sourceAlphaFrom, c.sourceAlphaTo); });
        target.paint([&](int, int) { return randomPixel(random, c.targetAlphaFrom, c.targetAlphaTo); });
        EXPECT_EQ(blendAndCompare(source, target, 0, 0, c.alpha), "") << c.name;
    }
}

TEST(AlphaBlend, RunsOfMixedKinds) {
    // Runs where clear, opaque and translucent pixels sit side by side in
    // source and target alike.
    Picture source(64, 4), target(64, 4);
    const std::uint8_t alphas[] = {0, 255, 128, 1, 254};
    source.paint([&](int x, int y) {
        return Bgra{std::uint8_t(x * 3), std::uint8_t(y * 50), 200, alphas[(x / (y + 1)) % 5]};
    });
    target.paint([&](int x, int y) {
        return Bgra{90, std::uint8_t(x), std::uint8_t(255 - x), alphas[(x / (4 - y)) % 5]};
    });
    EXPECT_EQ(blendAndCompare(source, target, 0, 0, 255), "");
    EXPECT_EQ(blendAndCompare(source, target, 0, 0, 180), "");
}

TEST(AlphaBlend, PlacesAndClips) {
    struct Case {
        const char* name;
        int x, y;
    };
    const Case cases[] = {
        {"inside", 5, 3},
        {"negative offsets", -7, -2},
        {"past the right and bottom edges", 30, 10},
        {"larger than the target on every side", -20, -20},
        {"wholly left", -40, 0},
        {"wholly below", 0, 12},
        {"far away", 2000000000, -2000000000},
    };
    std::mt19937 random(11);
    Picture source(37, 7), target(40, 12);
    source.paint([&](int, int) { return randomPixel(random, 0, 255); });
    target.paint([&](int, int) { return randomPixel(random, 0, 255); });
    for (const Case& c : cases)
        EXPECT_EQ(blendAndCompare(source, target, c.x, c.y, 200), "") << c.name;
    Picture big(80, 60);
    big.paint([&](int, int) { return randomPixel(random, 0, 255); });
    EXPECT_EQ(blendAndCompare(big, target, -20, -20, 255), "") << "larger than the target on every side";
}

TEST(AlphaBlend, EveryColourAndAlpha) {
    // The rounding of each way through the routine, for every source colour
    // and source alpha over a spread of target colours and alphas.
    struct Case {
        const char* name;
        int targetAlphaFrom, targetAlphaTo, targetAlphaStep;
    };
    const Case cases[] = {
        {"over opaque", 255, 255, 1},
        {"over translucent", 1, 254, 11},
        {"over clear", 0, 0, 1},
    };
    Picture source(256, 1, 0), target(256, 1, 0);
    for (const Case& c : cases)
        for (int d = c.targetAlphaFrom; d <= c.targetAlphaTo; d += c.targetAlphaStep)
            for (int a = 0; a < 256; ++a)
                for (int colour = 0; colour < 256; colour += 51) {
                    source.paint([&](int x, int) {
                        return Bgra{std::uint8_t(x), std::uint8_t(255 - x), 0, std::uint8_t(a)};
                    });
                    target.paint([&](int, int) {
                        return Bgra{std::uint8_t(colour), 0, std::uint8_t(255 - colour), std::uint8_t(d)};
                    });
                    const std::string difference = blendAndCompare(source, target, 0, 0, 255);
                    ASSERT_EQ(difference, "") << c.name << ": alpha " << a << " over " << colour << " at alpha " << d;
                }
}

// Blending only the drawn spans of a picture with clear rows, clear row ends
// and drawn pixels at run boundaries gives the whole picture's blend, placed
// and clipped alike.
TEST(AlphaBlend, DrawnSpansBlendAsTheWholePicture) {
    std::mt19937 random(5);
    Picture source(53, 9);
    source.paint([&](int x, int y) {
        const Bgra colour = randomPixel(random, 1, 255);
        const Bgra clear{colour[0], colour[1], colour[2], 0};
        switch (y) {
        case 0: return clear;
        case 1: return x == 0 ? colour : clear;
        case 2: return x == 52 ? colour : clear;
        case 3: return x >= 17 && x < 36 && x != 20 ? colour : clear;
        case 4: return colour;
        case 5: return x == 16 || x == 31 ? colour : clear;
        default: return x % 7 < 3 ? clear : colour;
        }
    });
    const std::vector<Korvel::FF::ColumnSpan> spans = Korvel::FF::DrawnSpans(source.rows());
    ASSERT_EQ(spans.size(), 9u);
    const std::pair<int, int> expectedSpans[] = {{0, 0}, {0, 1}, {52, 53}, {17, 36}, {0, 53}, {16, 32}, {3, 53}};
    for (std::size_t row = 0; row < std::size(expectedSpans); ++row) {
        EXPECT_EQ(spans[row].last - spans[row].first, expectedSpans[row].second - expectedSpans[row].first)
            << "row " << row;
        if (expectedSpans[row].second > expectedSpans[row].first) {
            EXPECT_EQ(std::pair(spans[row].first, spans[row].last), expectedSpans[row]) << "row " << row;
        }
    }
    Picture target(40, 12);
    target.paint([&](int, int) { return randomPixel(random, 0, 255); });
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 3}, {-7, -2}, {-20, 1}, {30, 10}, {-40, 0}, {0, 12}})
        for (const int alpha : {255, 100}) {
            Picture whole = target, spanned = target;
            BlendOver(source.rows(), whole.mutableRows(), x, y, alpha);
            BlendOver(source.rows(), spans, spanned.mutableRows(), x, y, alpha);
            EXPECT_TRUE(spanned.bytes == whole.bytes) << "at " << x << "," << y << " alpha " << alpha;
        }
}

TEST(AlphaBlend, UpsideDownRows) {
    // Negative strides: the first row is the bottom of the memory.
    std::mt19937 random(3);
    Picture source(20, 5), target(20, 5), expected(20, 5);
    source.paint([&](int, int) { return randomPixel(random, 0, 255); });
    target.paint([&](int, int) { return randomPixel(random, 0, 255); });
    expected = target;
    BlendOver(source.rows(), expected.mutableRows(), 2, 1, 255);
    Korvel::FF::ConstBgraRows flippedSource{source.at(0, 4), -source.stride(), 20, 5};
    Korvel::FF::MutableBgraRows flippedTarget{target.at(0, 4), -target.stride(), 20, 5};
    // Rows flipped in both: the same pixels meet as in the upright blend
    // after flipping the offset.
    BlendOver(flippedSource, flippedTarget, 2, -1, 255);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(text(target.get(x, y)), text(expected.get(x, y))) << x << "," << y;
}

}  // namespace

namespace {

// Every colour at every alpha laid over black is the reference's blend over
// opaque black, into another picture and in place; spare bytes stay.
TEST(AlphaBlend, OverBlackIsTheBlendOverOpaqueBlack) {
    Picture source(256, 256);
    source.paint([](int x, int y) { return Bgra{std::uint8_t(x), std::uint8_t(255 - x), std::uint8_t(x ^ 85), std::uint8_t(y)}; });
    Picture target(256, 256);
    Korvel::FF::OverBlack(source.rows(), target.mutableRows());
    Picture inPlace = source;
    Korvel::FF::OverBlack(inPlace.rows(), inPlace.mutableRows());
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const Bgra expected = reference(source.get(x, y), Bgra{0, 0, 0, 255}, 255);
            ASSERT_EQ(text(target.get(x, y)), text(expected)) << x << ", " << y;
            ASSERT_EQ(text(inPlace.get(x, y)), text(expected)) << x << ", " << y;
        }
    for (int y = 0; y < 256; ++y)
        for (int i = 0; i < target.gap; ++i)
            ASSERT_EQ(target.bytes[static_cast<std::size_t>(y) * target.stride() + 256 * 4 + i], 0xA5);
}

TEST(AlphaBlend, OpaqueOnlyWhenEveryPixelIs) {
    Picture picture(37, 5);
    picture.paint([](int x, int) { return Bgra{std::uint8_t(x), 0, 0, 255}; });
    EXPECT_TRUE(Korvel::FF::IsOpaque(picture.rows()));
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{36, 4}, std::pair{17, 2}}) {
        Picture one = picture;
        one.set(x, y, Bgra{0, 0, 0, 254});
        EXPECT_FALSE(Korvel::FF::IsOpaque(one.rows())) << x << ", " << y;
    }
    EXPECT_TRUE(Korvel::FF::IsOpaque(Picture(0, 0).rows()));
}

}  // namespace
