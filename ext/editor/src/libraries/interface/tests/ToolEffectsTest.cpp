#include <interface/Effect/ChromaKey.h>
#include <interface/Effect/Crop.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Effect/ToolSettingsBuilders.h>

#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/frames/DataVideoFF.h>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>

// The tool effects' settings as the engine runs them on a test pattern.
namespace {

using namespace Effect;
using Korvel::Proc::IDataVideo;
using Pixel = std::array<std::uint8_t, 4>;  // b, g, r, a

constexpr Pixel RED{0, 0, 255, 255}, GREEN{0, 255, 0, 255}, BLUE{255, 0, 0, 255}, WHITE{255, 255, 255, 255};
constexpr Pixel CLEAR{0, 0, 0, 0};

boost::intrusive_ptr<IDataVideo> makeFrame(int width, int height, const std::function<Pixel(int, int)>& paint) {
    Korvel::FF::FramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_BGRA;
    frame->width = width;
    frame->height = height;
    frame->sample_aspect_ratio = {1, 1};
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        throw std::runtime_error("no frame buffer");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Pixel p = paint(x, y);
            std::copy(p.begin(), p.end(), frame->data[0] + y * frame->linesize[0] + 4 * x);
        }
    return Korvel::Proc::DataVideoFF::Wrap(std::move(frame), 0, 40000);
}

Pixel pixelAt(const IDataVideo& frame, int x, int y) {
    const std::uint8_t* at = frame.GetData(0) + y * frame.GetStride(0) + 4 * x;
    return {at[0], at[1], at[2], at[3]};
}

void run(const Korvel::Proc::Settings& settings, boost::intrusive_ptr<IDataVideo>& frame) {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
        settings.GetClassId(), Korvel::Proc::ImplNames::OGL);
    ASSERT_TRUE(effect) << settings.GetClassId();
    effect->SetSettings(settings);
    effect->Process(frame);
}

// Quadrants: red top left, green top right, blue bottom left, white bottom right.
constexpr int N = 16;
Pixel quadrants(int x, int y) {
    if (y < N / 2)
        return x < N / 2 ? RED : GREEN;
    return x < N / 2 ? BLUE : WHITE;
}

Types::Transform placing(double scale, double dx, double dy) {
    Types::Transform t;
    t.m11 = t.m22 = scale;
    t.m31 = dx;
    t.m32 = dy;
    return t;
}

// Pixels more than one pixel away from the borders between regions.
bool inside(int v, int low, int high) { return v > low && v < high - 1; }

TEST(ToolEffectsTest, PictureInPicturePlacesAndScalesWhereItsRectangleSays) {
    struct Case {
        double scale, dx, dy;
    };
    const Case cases[] = {{0.5, 0.5, 0}, {0.5, 0, 0.5}, {0.5, 0.25, 0.25}, {1, 0, 0}};
    for (const auto& c : cases) {
        PictureInPicture effect;
        effect.transform = placing(c.scale, c.dx, c.dy);
        auto frame = makeFrame(N, N, quadrants);
        run(Effect::Build::settingsFor(effect), frame);
        ASSERT_EQ(frame->GetFrameInfo().width, static_cast<unsigned>(N));
        const int left = static_cast<int>(c.dx * N), top = static_cast<int>(c.dy * N);
        const int size = static_cast<int>(c.scale * N);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const int px = (x - left) * N / size, py = (y - top) * N / size;
                const bool in = x >= left && x < left + size && y >= top && y < top + size;
                if (!in) {
                    EXPECT_EQ(pixelAt(*frame, x, y), CLEAR) << x << "," << y;
                    continue;
                }
                // Away from the picture's own borders, which may blend.
                const bool clearOfBorders = (inside(px, 0, N / 2) || inside(px, N / 2, N)) &&
                                            (inside(py, 0, N / 2) || inside(py, N / 2, N));
                if (clearOfBorders) {
                    EXPECT_EQ(pixelAt(*frame, x, y), quadrants(px, py)) << x << "," << y << " scale " << c.scale;
                }
            }
    }
}

TEST(ToolEffectsTest, CropKeepsItsRectangle) {
    struct Case {
        const char* name;
        Types::Transform transform;
        std::function<Pixel(int, int)> expected;
    };
    const Case cases[] = {
        {"bottom right quarter", placing(2, -1, -1), [](int, int) { return WHITE; }},
        {"top left quarter", placing(2, 0, 0), [](int, int) { return RED; }},
        {"middle", placing(2, -0.5, -0.5), [](int x, int y) { return quadrants(x, y); }},
    };
    for (const auto& c : cases) {
        Crop effect;
        effect.transform = c.transform;
        auto frame = makeFrame(N, N, quadrants);
        run(Effect::Build::settingsFor(effect), frame);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                if ((inside(x, 0, N / 2) || inside(x, N / 2, N)) && (inside(y, 0, N / 2) || inside(y, N / 2, N))) {
                    EXPECT_EQ(pixelAt(*frame, x, y), c.expected(x, y)) << c.name << " at " << x << "," << y;
                }
    }
}

TEST(ToolEffectsTest, ChromaKeyMakesItsColourTransparent) {
    ChromaKey effect;  // green 200 by default
    effect.harshness = 100;
    const Pixel key{0, 200, 0, 255};
    auto frame = makeFrame(4, 1, [&](int x, int) { return std::array<Pixel, 4>{key, RED, BLUE, WHITE}[x]; });
    run(Effect::Build::settingsFor(effect), frame);
    EXPECT_EQ(pixelAt(*frame, 0, 0)[3], 0);
    EXPECT_EQ(pixelAt(*frame, 1, 0), RED);
    EXPECT_EQ(pixelAt(*frame, 2, 0), BLUE);
    EXPECT_EQ(pixelAt(*frame, 3, 0), WHITE);
}

TEST(ToolEffectsTest, RotationTurnsByEachQuarterAndOddAnglesToTheNearest) {
    constexpr int W = 3, H = 2;
    const auto marked = [](int x, int y) {
        return Pixel{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
    };
    // Where output pixel (x, y) comes from, for 0 to 3 clockwise quarter turns.
    const std::function<Pixel(int, int)> sources[] = {
        marked,
        [&](int x, int y) { return marked(y, H - 1 - x); },
        [&](int x, int y) { return marked(W - 1 - x, H - 1 - y); },
        [&](int x, int y) { return marked(W - 1 - y, x); },
    };
    const std::pair<int, int> angles[] = {{0, 0},   {90, 1},  {180, 2},  {270, 3}, {-90, 3}, {450, 1},
                                          {-540, 2}, {30, 0},  {60, 1},   {200, 2}, {-100, 3}, {359, 0}};
    for (const auto& [angle, quarters] : angles) {
        auto frame = makeFrame(W, H, marked);
        run(Effect::Build::rotationSettings(angle), frame);
        const bool turned = quarters % 2 == 1;
        const int width = turned ? H : W, height = turned ? W : H;
        ASSERT_EQ(frame->GetFrameInfo().width, static_cast<unsigned>(width)) << angle;
        ASSERT_EQ(frame->GetFrameInfo().height, static_cast<unsigned>(height)) << angle;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(pixelAt(*frame, x, y), sources[quarters](x, y)) << angle << " at " << x << "," << y;
    }
}

}  // namespace
