#include <engine/ImageMetadata.h>
#include <engine/ProcException.h>

#include <basekit/ioPath.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {

using Korvel::Proc::IImageMetadata;
using Korvel::Test::Fixture;
using Korvel::Test::MakeWithBytes;

Korvel::Core::Property orientationOf(const std::string& path) {
    return Korvel::Proc::ImageMetadata::Create(Korvel::ioPath(path), nullptr)
        ->GetValue(IImageMetadata::EXIF, IImageMetadata::BLOCK_IMAGE, IImageMetadata::TAG_ORIENTATION);
}

// ExifWithOrientation in the other byte order.
std::string littleEndianExif(int orientation) {
    return std::string("II\x2A\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18) + char(orientation) +
           std::string("\0\0\0\0\0\0\0", 7);
}

// A PNG's bytes with an eXIf chunk put after its header chunk. The chunk's
// check sum is not computed: only the metadata reader sees the file.
std::string pngWithExif(const std::string& png, const std::string& exif) {
    const std::size_t afterHeader = 8 + 4 + 4 + 13 + 4;
    const std::uint32_t size = static_cast<std::uint32_t>(exif.size());
    const std::string length{char(size >> 24), char(size >> 16), char(size >> 8), char(size)};
    return png.substr(0, afterHeader) + length + "eXIf" + exif + std::string(4, '\0') + png.substr(afterHeader);
}

TEST(ImageMetadataTest, OrientationTextOfEachPicture) {
    const std::string jpeg = Korvel::Test::ReadBytes(Fixture("plain.jpg"));
    const std::string png = Korvel::Test::ReadBytes(Fixture("still.png"));
    const struct {
        std::string name;
        std::string path;
        std::string text;
    } cases[] = {
        {"jpeg, orientation 6", Fixture("exif6.jpg"), IImageMetadata::VAL_ORIENTATION_RIGHT_TOP},
        {"jpeg, little endian 8",
         MakeWithBytes("exif8_intel.jpg", Korvel::Test::JpegWithExif(jpeg, littleEndianExif(8))),
         IImageMetadata::VAL_ORIENTATION_LEFT_BOTTOM},
        {"jpeg, orientation 3",
         MakeWithBytes("exif3.jpg", Korvel::Test::JpegWithExif(jpeg, Korvel::Test::ExifWithOrientation(3))),
         IImageMetadata::VAL_ORIENTATION_BOTTOM_RIGHT},
        {"jpeg, orientation 9",
         MakeWithBytes("exif9.jpg", Korvel::Test::JpegWithExif(jpeg, Korvel::Test::ExifWithOrientation(9))), "9"},
        {"png, orientation 5", MakeWithBytes("exif5.png", pngWithExif(png, Korvel::Test::ExifWithOrientation(5))),
         IImageMetadata::VAL_ORIENTATION_LEFT_TOP},
        {"tiff structure as a file", MakeWithBytes("orientation2.tif", Korvel::Test::ExifWithOrientation(2)),
         IImageMetadata::VAL_ORIENTATION_TOP_RIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Korvel::Core::Property value = orientationOf(c.path);
        EXPECT_EQ(value.GetName(), IImageMetadata::TAG_ORIENTATION);
        ASSERT_TRUE(value.ChildExists(IImageMetadata::TEXT_VALUE));
        EXPECT_EQ(value[IImageMetadata::TEXT_VALUE].GetString(), c.text);
    }
}

TEST(ImageMetadataTest, PicturesWithoutOrientationGiveAnEmptyValue) {
    for (const std::string& path : {Fixture("plain.jpg"), Fixture("still.png"), Fixture("tone.wav"),
                                    Fixture("text.mp4"), Fixture("h264_aac.mp4")}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(orientationOf(path).IsEmpty());
    }
    const auto metadata = Korvel::Proc::ImageMetadata::Create(Korvel::ioPath(Fixture("exif6.jpg")), nullptr);
    EXPECT_TRUE(metadata->GetValue("IPTC", IImageMetadata::BLOCK_IMAGE, IImageMetadata::TAG_ORIENTATION).IsEmpty());
    EXPECT_TRUE(metadata->GetValue(IImageMetadata::EXIF, IImageMetadata::BLOCK_IMAGE, "Model").IsEmpty());
}

TEST(ImageMetadataTest, UnreadableFileOrDamagedBlockThrows) {
    EXPECT_THROW(orientationOf(Korvel::Test::FixtureFolder() + "/no such picture.jpg"), Korvel::Proc::ProcException);
    EXPECT_THROW(orientationOf(Fixture("damaged_exif.jpg")), Korvel::Proc::ProcException);
}

// A file cut inside its EXIF block has no orientation or throws the
// engine's exception: it never yields a value read from outside the data.
TEST(ImageMetadataTest, CutBlocksGiveNoValue) {
    const std::string exif = Korvel::Test::ExifWithOrientation(6);
    const std::string jpeg = Korvel::Test::ReadBytes(Fixture("exif6.jpg"));
    const std::string png = pngWithExif(Korvel::Test::ReadBytes(Fixture("still.png")), exif);
    const struct {
        const std::string* whole;
        std::size_t blockEnd;
    } files[] = {{&jpeg, 2 + 4 + 6 + exif.size()}, {&png, 33 + 8 + exif.size()}};
    const std::string path = Korvel::Test::FixtureFolder() + "/cut-" + std::to_string(getpid());
    for (const auto& file : files) {
        for (std::size_t size = 0; size <= file.blockEnd; ++size) {
            SCOPED_TRACE(size);
            {
                std::ofstream out(path, std::ios::binary | std::ios::trunc);
                out.write(file.whole->data(), static_cast<std::streamsize>(size));
            }
            try {
                const Korvel::Core::Property value = orientationOf(path);
                if (size < file.blockEnd)
                    EXPECT_TRUE(value.IsEmpty());
                else
                    EXPECT_EQ(value[IImageMetadata::TEXT_VALUE].GetString(), IImageMetadata::VAL_ORIENTATION_RIGHT_TOP);
            } catch (const Korvel::Proc::ProcException&) {
                EXPECT_LT(size, file.blockEnd);
            }
        }
    }
    std::remove(path.c_str());
}

}  // namespace
