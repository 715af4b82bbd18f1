#include <glvideoview/DrawTask.h>
#include <glvideoview/ImageRect.h>

#include <QtCore/QSize>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Korvel::Player;

Korvel::Conf::FrameInfo frame(unsigned int w, unsigned int h, unsigned int a = 1, unsigned int b = 1) {
    Korvel::Conf::FrameInfo info;
    info.width = w;
    info.height = h;
    info.aspectNum = a;
    info.aspectDen = b;
    return info;
}

TEST(ImageRectTest, PlacesThePictureByResizeAndAspectMode) {
    const struct {
        const char* name;
        ViewResizeMode mode;
        AspectRatioMode aspect;
        Korvel::Conf::FrameInfo info;
        QSize window;
        ImageMargins margins;
    } cases[] = {
        {"fit, bars at top and bottom", ResizeFit, AspectNative, frame(1920, 1080), {1000, 1000}, {0, 0, 219, 219}},
        {"fit, bars at the sides", ResizeFit, AspectNative, frame(640, 480), {1600, 900}, {200, 200, 0, 0}},
        {"fill crops the sides", ResizeFill, AspectNative, frame(1920, 1080), {1000, 1000}, {-388, -389, 0, 0}},
        {"stretch", ResizeStretch, AspectNative, frame(1920, 1080), {1000, 1000}, {0, 0, 0, 0}},
        {"native, centred", ResizeNative, AspectNative, frame(320, 240), {1000, 800}, {340, 340, 280, 280}},
        {"half", ResizeHalf, AspectNative, frame(320, 240), {1000, 800}, {420, 420, 340, 340}},
        {"double", ResizeDouble, AspectNative, frame(320, 240), {1000, 800}, {180, 180, 160, 160}},
        {"native larger than the window fits", ResizeNative, AspectNative, frame(1920, 1080), {1000, 1000},
         {0, 0, 219, 219}},
        {"16:9 forced on 1440x1080 makes it 1440x810", ResizeFit, Aspect16x9, frame(1440, 1080), {1440, 1080},
         {0, 0, 135, 135}},
        {"4:3 forced on a portrait frame widens it", ResizeFit, Aspect4x3, frame(300, 600), {800, 800},
         {0, 0, 100, 100}},
        {"wide pixels", ResizeFit, AspectNative, frame(720, 576, 16, 11), {1048, 576}, {0, 1, 0, 0}},
        {"unknown mode fits", static_cast<ViewResizeMode>(9), AspectNative, frame(1920, 1080), {1000, 1000},
         {0, 0, 219, 219}},
    };
    for (const auto& c : cases) {
        const ImageMargins m = ComputeImageRect(c.mode, c.aspect, c.info, c.window);
        EXPECT_TRUE(m == c.margins) << c.name << ": left " << m.left << " right " << m.right << " top " << m.top
                                    << " bottom " << m.bottom;
    }
}

TEST(ImageRectTest, AnAspectModeOutsideTheTableThrows) {
    EXPECT_THROW(ComputeImageRect(ResizeFit, static_cast<AspectRatioMode>(7), frame(640, 480), {100, 100}),
                 std::out_of_range);
}

TEST(ImageRectTest, PlacesAnOverlayByItsAlignment) {
    const QSize window(1000, 800);
    const QSize overlay(200, 100);
    const struct {
        unsigned int alignment;
        QPoint at;
    } cases[] = {{0x24, {400, 350}}, {0x11, {0, 0}}, {0x0A, {800, 700}}, {0x12, {800, 0}}, {0x21, {0, 350}}};
    for (const auto& c : cases)
        EXPECT_EQ(DrawTask::overlayOrigin(static_cast<IVideoRenderer::AlignmentFlag>(c.alignment), window, overlay), c.at)
            << "alignment " << c.alignment;
}

}  // namespace
