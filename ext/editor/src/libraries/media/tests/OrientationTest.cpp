#include "LogCapture.h"

#include <media/Orientation.h>

#include <engine/ICodecFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IStreamVideo.h>
#include <engine/OpenSource.h>
#include <engine/core/CoreManager.h>

#include <basekit/ioPath.h>

#include <interface/Types/String.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

namespace {

using Korvel::Test::Fixture;

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> decoder(const std::string& path) {
    const auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(source->GetStream(0));
}

TEST(OrientationTest, StillPicturesFromTheirMetadata) {
    const std::string jpeg = Korvel::Test::ReadBytes(Fixture("plain.jpg"));
    const struct {
        const char* name;
        std::string path;
        int code;
        size_t warnings;
    } cases[] = {
        {"right-top", Fixture("exif6.jpg"), 6, 0},
        {"bottom-left",
         Korvel::Test::MakeWithBytes("exif4.jpg",
                                     Korvel::Test::JpegWithExif(jpeg, Korvel::Test::ExifWithOrientation(4))),
         4, 0},
        {"out of range",
         Korvel::Test::MakeWithBytes("exif0.jpg",
                                     Korvel::Test::JpegWithExif(jpeg, Korvel::Test::ExifWithOrientation(0))),
         1, 0},
        {"no metadata", Fixture("plain.jpg"), 1, 0},
        {"png", Fixture("still.png"), 1, 0},
        {"damaged metadata", Fixture("damaged_exif.jpg"), 1, 1},
        {"missing file", Korvel::Test::FixtureFolder() + "/gone.jpg", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(Core::imageOrientation(Types::String(QString::fromStdString(c.path)), nullptr), c.code);
        EXPECT_EQ(log.messages().size(), c.warnings);
    }
}

TEST(OrientationTest, VideosFromTheirRotation) {
    const struct {
        const char* fixture;
        int code;
        size_t warnings;
    } cases[] = {{"portrait.mp4", 6, 0},
                 {"upside_down.mp4", 3, 0},
                 {"quarter_left.mp4", 8, 0},
                 {"plain_portrait.mp4", 1, 0},
                 {"bad_rotate.mkv", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        LogCapture log;
        EXPECT_EQ(Core::videoOrientation(decoder(Fixture(c.fixture))), c.code);
        EXPECT_EQ(log.messages().size(), c.warnings);
    }
}

}  // namespace
