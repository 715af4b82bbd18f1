#include <media/ExecutorFactory.h>
#include <media/FrameToImage.h>
#include <media/VideoDecoder.h>

#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <engine/IStreamVideo.h>

#include <MediaFixtures.h>

#include <QtGui/QColor>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using Korvel::Test::Fixture;

std::unique_ptr<Media::VideoDecoder> decoderOf(const std::string& path, int index, std::set<long long> positions,
                                               long long length,
                                               boost::intrusive_ptr<Korvel::Proc::IStreamVideo> given = nullptr) {
    Core::ExecutorFactory factory;
    return std::unique_ptr<Media::VideoDecoder>(factory.CreateVideoDecoder(
        Types::String(QString::fromStdString(path)), index, given, positions, length));
}

QImage imageOf(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) {
    std::unique_ptr<Types::Image> image(frameToImage(frame, Qt::black));
    return image ? image->convertToFormat(QImage::Format_ARGB32) : QImage();
}

// The first frame of a stream, from its start.
QImage firstFrame(const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream) {
    stream->RequestSeek(0, nullptr);
    stream->DoSeek();
    return imageOf(stream->Read());
}

enum Corner { TL, TR, BL, BR };

// The colour family near a corner of the picture: 'r', 'g' or '-'.
char colourAt(const QImage& image, Corner corner) {
    const int x = (corner == TL || corner == BL) ? 3 : image.width() - 4;
    const int y = (corner == TL || corner == TR) ? 3 : image.height() - 4;
    const QColor c(image.pixel(x, y));
    if (c.red() > 150 && c.green() < 100)
        return 'r';
    if (c.green() > 150 && c.red() < 100)
        return 'g';
    return '-';
}

// A 64x48 JPEG stored with a red mark top left and a green one top right,
// carrying EXIF orientation `code`.
std::string markedPicture(int code) {
    const std::string plain = Korvel::Test::MakeWithFfmpeg(
        "marked.jpg", {"-f", "lavfi", "-i", "color=black:s=64x48",
                       "-vf", "drawbox=x=0:y=0:w=16:h=12:color=red:t=fill,drawbox=x=48:y=0:w=16:h=12:color=lime:t=fill",
                       "-frames:v", "1", "-q:v", "2"});
    return Korvel::Test::MakeWithBytes(
        "marked_exif" + std::to_string(code) + ".jpg",
        Korvel::Test::JpegWithExif(Korvel::Test::ReadBytes(plain), Korvel::Test::ExifWithOrientation(code)));
}

struct OrientationCase {
    int code;
    QSize size;
    // Where the red and the green mark show after turning upright.
    Corner red, green;
};

void PrintTo(const OrientationCase& c, std::ostream* out) {
    *out << "code " << c.code;
}

class VideoDecoderOrientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(VideoDecoderOrientation, TurnsThePictureUpright) {
    const OrientationCase& c = GetParam();
    auto decoder = decoderOf(markedPicture(c.code), 0, {}, 0);
    decoder->execute();
    ASSERT_TRUE(decoder->streamDecoded());
    const QImage image = firstFrame(decoder->streamDecoded());
    ASSERT_EQ(image.size(), c.size);
    EXPECT_EQ(colourAt(image, c.red), 'r');
    EXPECT_EQ(colourAt(image, c.green), 'g');
}

const QSize wide(64, 48);
const QSize tall(48, 64);

INSTANTIATE_TEST_SUITE_P(ExifCodes, VideoDecoderOrientation,
                         ::testing::Values(OrientationCase{0, wide, TL, TR}, OrientationCase{1, wide, TL, TR},
                                           OrientationCase{2, wide, TR, TL}, OrientationCase{3, wide, BR, BL},
                                           OrientationCase{4, wide, BL, BR}, OrientationCase{5, tall, TL, BL},
                                           OrientationCase{6, tall, TR, BR}, OrientationCase{7, tall, BR, TR},
                                           OrientationCase{8, tall, BL, TL}, OrientationCase{9, wide, TL, TR}),
                         [](const auto& info) { return "code" + std::to_string(info.param.code); });

TEST(VideoDecoder, AVideoTurnedByItsDisplayMatrixComesOutUpright) {
    auto decoder = decoderOf(Fixture("portrait.mp4"), 0, {}, 1000);
    decoder->execute();
    ASSERT_TRUE(decoder->streamDecoded());
    EXPECT_EQ(firstFrame(decoder->streamDecoded()).size(), QSize(240, 320));
}

TEST(VideoDecoder, PreviewsFitIntoTheSmallSquareAndMissingFramesStayEmpty) {
    auto decoder = decoderOf(Fixture("h264_aac.mp4"), 0, {0, 1000, 60000}, 2000);
    decoder->execute();
    ASSERT_TRUE(decoder->streamDecoded());
    EXPECT_EQ(decoder->previewPositions(), (std::set<long long>{0, 1000, 60000}));
    for (const long long p : {0LL, 1000LL}) {
        const auto preview = decoder->streamPreview(p);
        ASSERT_TRUE(preview) << p;
        const QImage image = firstFrame(preview);
        EXPECT_EQ(image.width(), 110) << p;
        EXPECT_NEAR(image.height(), 110 * 240 / 320, 1) << p;
    }
    EXPECT_NE(decoder->streamPreview(0), decoder->streamPreview(1000));
    EXPECT_FALSE(decoder->streamPreview(60000)) << "past the end";
}

TEST(VideoDecoder, AStillPictureIsReadOnceForAllPositions) {
    auto decoder = decoderOf(Fixture("still.png"), 0, {0, 5000, 9000}, 0);
    decoder->execute();
    const auto first = decoder->streamPreview(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(decoder->streamPreview(5000), first);
    EXPECT_EQ(decoder->streamPreview(9000), first);
    const QImage image = firstFrame(first);
    EXPECT_EQ(image.width(), 110);
    EXPECT_NEAR(image.height(), 110 * 48 / 64, 1);
}

struct StillCase {
    const char* fixture;
    int width, height;
};

void PrintTo(const StillCase& c, std::ostream* out) { *out << c.fixture; }

// Large JPEGs come through another of FFmpeg's readers than small ones.
class StillPreview : public ::testing::TestWithParam<StillCase> {};

TEST_P(StillPreview, EverySeekOfTheDecodedStillShowsItsPicture) {
    const StillCase& c = GetParam();
    auto decoder = decoderOf(Fixture(c.fixture), 0, {0, 5000}, 0);
    decoder->execute();
    ASSERT_TRUE(decoder->streamDecoded());
    const auto preview = decoder->streamPreview(0);
    ASSERT_TRUE(preview);
    EXPECT_EQ(decoder->streamPreview(5000), preview);
    const QImage small = firstFrame(preview);
    EXPECT_EQ(small.width(), 110);
    EXPECT_NEAR(small.height(), 110 * c.height / c.width, 1);

    // The timeline and other preview decoders seek the decoded stream again.
    const QImage full = firstFrame(decoder->streamDecoded());
    EXPECT_EQ(full.size(), QSize(c.width, c.height));
    EXPECT_TRUE(firstFrame(decoder->streamDecoded()) == full);
    auto previewOnly = decoderOf("", -1, {0}, 0, decoder->streamDecoded());
    previewOnly->execute();
    ASSERT_TRUE(previewOnly->streamPreview(0));
    EXPECT_TRUE(firstFrame(previewOnly->streamPreview(0)) == small);
}

INSTANTIATE_TEST_SUITE_P(Pictures, StillPreview,
                         ::testing::Values(StillCase{"large.jpg", 4000, 3000}, StillCase{"large.png", 2400, 1600},
                                           StillCase{"plain.jpg", 64, 48}, StillCase{"still.png", 64, 48}),
                         [](const auto& info) {
                             std::string name = info.param.fixture;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(VideoDecoder, APreviewOnlyDecoderWorksOnTheGivenStream) {
    auto full = decoderOf(Fixture("h264_aac.mp4"), 0, {}, 2000);
    full->execute();
    ASSERT_TRUE(full->streamDecoded());

    auto previewOnly = decoderOf("", -1, {1500}, 2000, full->streamDecoded());
    previewOnly->execute();
    EXPECT_EQ(previewOnly->streamDecoded(), full->streamDecoded());
    ASSERT_TRUE(previewOnly->streamPreview(1500));
    EXPECT_EQ(firstFrame(previewOnly->streamPreview(1500)).width(), 110);
}

TEST(VideoDecoder, AnUnreadableFileGivesNoStreamAndEmptyPreviews) {
    auto decoder = decoderOf(Fixture("text.mp4"), 0, {0, 500}, 1000);
    decoder->execute();
    EXPECT_FALSE(decoder->streamDecoded());
    EXPECT_FALSE(decoder->streamPreview(0));
    EXPECT_FALSE(decoder->streamPreview(500));
}

}  // namespace
