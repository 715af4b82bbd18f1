// Clips drawn frame by frame and encoded with the processing engine.
#include "ClipChecks.h"

#include <imports/StockClip.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>

#include <cmath>

namespace {

using Import::Stock::Clip;

// A 64 by 36 clip of ten frames at 10 frames a second: a white square
// moving right by four pixels a frame, over black or nothing.
Clip square(bool alpha) {
    Clip clip;
    clip.size = QSize(64, 36);
    clip.fps = 10;
    clip.frames = 10;
    clip.alpha = alpha;
    clip.picture = [alpha](int n) {
        QImage image(64, 36, QImage::Format_ARGB32);
        image.fill(alpha ? Qt::transparent : Qt::black);
        QPainter(&image).fillRect(4 * n, 10, 16, 16, Qt::white);
        return image;
    };
    return clip;
}

class StockClipTest : public testing::Test {
public:
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    QTemporaryDir folder;
};

TEST_F(StockClipTest, ASilentClipKeepsItsSizeRateLengthAndMovingPicture) {
    for (const bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with alpha" : "opaque");
        const QString file = path(alpha ? "square.mov" : "square.mp4");
        ASSERT_TRUE(Import::Stock::writeClip(square(alpha), file));

        const auto parser = parseClip(file);
        EXPECT_TRUE(parser->causedExceptions().empty());
        EXPECT_NEAR(parser->fileLength(), 1000, 20);
        ASSERT_EQ(parser->videoTracks().size(), 1u);
        const auto& track = parser->videoTracks().front();
        EXPECT_EQ(track.codecId, alpha ? "png" : "h264");
        EXPECT_EQ(track.width, 64);
        EXPECT_EQ(track.height, 36);
        EXPECT_EQ(double(track.frameRateN) / track.frameRateD, 10.0);
        EXPECT_TRUE(parser->audioTracks().empty());

        // Frame 2 has its square at x 8 to 24, frame 7 at 28 to 44.
        const QImage second = pictureAt(*parser, 250000);
        const QImage seventh = pictureAt(*parser, 750000);
        ASSERT_EQ(second.size(), QSize(64, 36));
        EXPECT_GT(qGreen(second.pixel(14, 18)), 200);
        EXPECT_LT(qGreen(seventh.pixel(14, 18)), 60);
        EXPECT_GT(qGreen(seventh.pixel(36, 18)), 200);
        EXPECT_EQ(qAlpha(second.pixel(50, 30)), alpha ? 0 : 255);
    }
}

TEST_F(StockClipTest, TheSoundIsEncodedBesideThePicture) {
    Clip clip = square(false);
    clip.rate = 22050;
    for (int i = 0; i < clip.rate; ++i)
        clip.sound.push_back(qint16(8000 * std::sin(2 * M_PI * 440 * i / clip.rate)));
    const QString file = path("tone.mp4");
    ASSERT_TRUE(Import::Stock::writeClip(clip, file));

    const auto parser = parseClip(file);
    ASSERT_EQ(parser->audioTracks().size(), 1u);
    EXPECT_EQ(parser->audioTracks().front().codecId, "aac");
    EXPECT_EQ(parser->audioTracks().front().sampleRate, 22050);
    EXPECT_EQ(parser->audioTracks().front().channelLayout, 1);
    EXPECT_EQ(parser->videoTracks().size(), 1u);
    EXPECT_NEAR(parser->fileLength(), 1000, 60);
}

TEST_F(StockClipTest, AClipThatCannotBeWrittenFailsAndLeavesNoFile) {
    struct Case {
        const char* name;
        std::function<void(Clip&)> spoil;
        QString file;
    };
    const std::vector<Case> cases{
        {"no_frames", [](Clip& c) { c.frames = 0; }, path("none.mp4")},
        {"no_rate", [](Clip& c) { c.fps = 0; }, path("none.mp4")},
        {"no_size", [](Clip& c) { c.size = QSize(); }, path("none.mp4")},
        {"a_frame_of_another_size",
         [](Clip& c) { c.picture = [](int) { return QImage(8, 8, QImage::Format_ARGB32); }; }, path("none.mp4")},
        {"odd_size_for_h264",
         [](Clip& c) {
             c.size = QSize(63, 35);
             c.picture = [](int) { return QImage(63, 35, QImage::Format_ARGB32); };
         },
         path("none.mp4")},
        {"missing_folder", [](Clip&) {}, path("missing/none.mp4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clip clip = square(false);
        c.spoil(clip);
        EXPECT_FALSE(Import::Stock::writeClip(clip, c.file));
        EXPECT_FALSE(QFile::exists(c.file));
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty()) << "no partial file stays";
    }
}

}  // namespace
