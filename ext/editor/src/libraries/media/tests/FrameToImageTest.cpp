#include <media/FrameToImage.h>
#include <media/ImageUtils.h>

#include <interface/Types/Image.h>

#include <engine/IDataVideo.h>
#include <engine/IMediaSource.h>
#include <engine/IStreamVideo.h>
#include <engine/ICodecFactory.h>
#include <engine/OpenSource.h>
#include <engine/core/CoreManager.h>
#include <engine/ProcException.h>
#include <engine/frames/DataVideoFF.h>

#include <basekit/ioPath.h>

#include <MediaFixtures.h>

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// A 2x1 RGBA frame: a fully transparent red pixel, then an opaque blue one.
boost::intrusive_ptr<Korvel::Proc::IDataVideo> halfTransparentFrame() {
    Korvel::FF::FramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_RGBA;
    frame->width = 2;
    frame->height = 1;
    av_frame_get_buffer(frame.get(), 0);
    const std::uint8_t pixels[8] = {255, 0, 0, 0, 0, 0, 255, 255};
    std::copy(pixels, pixels + 8, frame->data[0]);
    return Korvel::Proc::DataVideoFF::Wrap(std::move(frame), 0, 40000);
}

struct BackgroundCase {
    Qt::GlobalColor background;
    QRgb left;
};

class FrameToImageBackground : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(FrameToImageBackground, TransparentPixelsShowTheBackground) {
    std::unique_ptr<Types::Image> image(frameToImage(halfTransparentFrame(), GetParam().background));
    ASSERT_TRUE(image);
    const QImage pixels = image->convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(pixels.size(), QSize(2, 1));
    EXPECT_EQ(qAlpha(pixels.pixel(0, 0)), qAlpha(GetParam().left));
    if (qAlpha(GetParam().left) != 0) {
        EXPECT_EQ(pixels.pixel(0, 0), GetParam().left);
    }
    EXPECT_EQ(pixels.pixel(1, 0), qRgba(0, 0, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Colours, FrameToImageBackground,
                         ::testing::Values(BackgroundCase{Qt::transparent, qRgba(0, 0, 0, 0)},
                                           BackgroundCase{Qt::black, qRgba(0, 0, 0, 255)},
                                           BackgroundCase{Qt::white, qRgba(255, 255, 255, 255)}));

TEST(FrameToImageTest, DecodedPictureKeepsItsSizeAndColours) {
    // The fixture is one solid colour: every pixel converts alike.
    const std::string path = Korvel::Test::MakeWithFfmpeg(
        "solid_green.png", {"-f", "lavfi", "-i", "color=c=0x00ff00:s=64x48", "-frames:v", "1"});
    auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
    auto stream = Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(source->GetStream(0));
    auto frame = stream->Read();
    ASSERT_TRUE(frame);
    std::unique_ptr<Types::Image> image(frameToImage(frame, Qt::red));
    const QImage pixels = *image;
    ASSERT_EQ(pixels.size(), QSize(64, 48));
    for (const QPoint p : {QPoint(0, 0), QPoint(63, 47), QPoint(30, 20)}) {
        const QRgb pixel = pixels.pixel(p);
        // Through YUV a colour may move by a step or two.
        EXPECT_LE(qRed(pixel), 3);
        EXPECT_GE(qGreen(pixel), 252);
        EXPECT_LE(qBlue(pixel), 3);
        EXPECT_EQ(qAlpha(pixel), 255);
    }
}

// A phone's portrait picture is 1080 pixels wide: rows that end inside the
// scaler's blocks of pixels. Untagged, it is HD, BT.709 as players take it,
// which the command is told.
TEST(FrameToImageTest, PortraitPictureEqualsTheFfmpegCommands) {
    const std::string path = Korvel::Test::Fixture("phone_portrait.mp4");
    auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
    auto stream = Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(source->GetStream(0));
    auto frame = stream->Read();
    ASSERT_TRUE(frame);
    std::unique_ptr<Types::Image> image(frameToImage(frame, Qt::transparent));
    const QImage pixels = image->convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(pixels.size(), QSize(1080, 1920));
    const std::string expected = Korvel::Test::ReadBytes(Korvel::Test::MakeWithFfmpeg(
        "phone_portrait.mp4.bt709.frame0.bgra", {"-i", path, "-frames:v", "1", "-vf", "scale=in_color_matrix=bt709",
                                                 "-f", "rawvideo", "-pix_fmt", "bgra"}));
    ASSERT_EQ(expected.size(), 1080u * 1920 * 4);
    int differentRows = 0;
    for (int y = 0; y < pixels.height(); ++y)
        if (std::memcmp(pixels.constScanLine(y), expected.data() + y * 1080 * 4, 1080 * 4) != 0)
            ++differentRows;
    EXPECT_EQ(differentRows, 0);
}

class ForeignFrame final : public Korvel::Proc::IDataVideo {
public:
    long long GetTime() const override { return 0; }
    void SetTime(long long) override {}
    long long GetDuration() const override { return 0; }
    void SetDuration(long long) override {}
    Korvel::PixFmt GetPixelFormat() const override { return Korvel::PF_ARGB32; }
    Korvel::Conf::FrameInfo GetFrameInfo() const override { return {4, 4, 1, 1}; }
    int GetPlaneCount() const override { return 1; }
    std::uint8_t* GetData(int) const override { return nullptr; }
    int GetStride(int) const override { return 16; }
};

TEST(FrameToImageTest, FramesOfAnotherEngineFail) {
    EXPECT_THROW(frameToImage(new ForeignFrame, Qt::black), Korvel::Proc::ProcException);
}

TEST(PixmapToFrameTest, TheFrameHoldsThePicturesPixelsAndAlpha) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    image.setPixelColor(2, 1, QColor(250, 5, 60, 128));
    const auto* factory = Korvel::Core::CoreManager::Instance().GetDataVideoFFFactory();
    const auto frame = Korvel::Util::ImageUtils::PixmapToFrame(QPixmap::fromImage(image), factory);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetPixelFormat(), Korvel::PF_ARGB32);
    EXPECT_EQ(frame->GetTime(), 0);
    const QImage back = Korvel::Util::ImageUtils::FrameToImage(*frame);
    ASSERT_EQ(back.size(), image.size());
    // A pixmap may keep premultiplied pixels: a rounding step is allowed.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = image.pixel(x, y), got = back.pixel(x, y);
            EXPECT_EQ(qAlpha(got), qAlpha(want)) << x << ", " << y;
            EXPECT_NEAR(qRed(got), qRed(want), 2) << x << ", " << y;
            EXPECT_NEAR(qGreen(got), qGreen(want), 2) << x << ", " << y;
            EXPECT_NEAR(qBlue(got), qBlue(want), 2) << x << ", " << y;
        }

    EXPECT_EQ(Korvel::Util::ImageUtils::PixmapToFrame(QPixmap(), factory), nullptr);
}

}  // namespace
