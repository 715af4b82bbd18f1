#include "ClipChainSupport.h"

#include <logic/Effect/EffectPictures.h>
#include <logic/Effect/SettingsFactory.h>
#include <logic/Effect/SettingsRequester.h>

#include <interface/Effect/BokehBlur.h>
#include <interface/Effect/FlyingObjects.h>
#include <interface/Effect/ImageHolder.h>

#include <engine/effects/SettingsEffectBokehBlur.h>
#include <engine/effects/SettingsEffectFlyingObjects.h>

#include <MediaFixtures.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace Korvel::Proc;

// The two stock folders, written once, each ending in a slash.
struct Written {
    Written() : flying(dir.path() + "/flyingObjects/"), masks(dir.path() + "/blurMasks/") {
        written = Effect::Pictures::write(flying, masks);
    }
    QTemporaryDir dir;
    QString flying;
    QString masks;
    bool written = false;
};

const Written& pictures() {
    static const Written once;
    return once;
}

// One effect's pictures: the files its presets read, their size and form.
struct Table {
    const char* name;
    std::function<QString(const QString&, int)> pathOf;
    int presets;
    QString Written::*folder;
    int size;
    bool mask;
};

const Table kTables[] = {
    {"FlyingObjects", Effect::FlyingObjectsImagePath, Effect::kFlyingObjectsPresets, &Written::flying,
     Effect::Pictures::kFlyingObjectSize, false},
    {"BokehBlur", Effect::BokehBlurImagePath, Effect::kBokehBlurPresets, &Written::masks,
     Effect::Pictures::kBlurMaskSize, true},
};

class EffectPicturesOf : public ::testing::TestWithParam<Table> {};

// Every preset's file is a square picture of its size holding a shape on a
// transparent ground: masks are white, the flying objects coloured, and no
// two presets of an effect show the same picture.
TEST_P(EffectPicturesOf, EveryPresetFindsItsShapeOnTransparentGround) {
    const Table& table = GetParam();
    ASSERT_TRUE(pictures().written);
    std::map<QString, QImage> seen;
    for (int preset = 0; preset < table.presets; ++preset) {
        const QString path = table.pathOf(pictures().*table.folder, preset);
        SCOPED_TRACE(path.toStdString());
        const QImage image = QImage(path, "PNG").convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(table.size, table.size));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corner shows the ground";
        int covered = 0;
        bool coloured = false;
        bool white = true;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) == 0)
                    continue;
                ++covered;
                const bool isWhite = qRed(pixel) >= 250 && qGreen(pixel) >= 250 && qBlue(pixel) >= 250;
                white = white && isWhite;
                coloured = coloured || !isWhite;
            }
        const double share = covered / double(image.width() * image.height());
        EXPECT_GT(share, 0.1);
        EXPECT_LT(share, 0.9);
        if (table.mask)
            EXPECT_TRUE(white) << "a mask is white where it shows";
        else
            EXPECT_TRUE(coloured);
        for (const auto& [other, picture] : seen)
            EXPECT_NE(picture, image) << "same picture as " << other.toStdString();
        seen.emplace(QFileInfo(path).fileName(), image);
    }
}

INSTANTIATE_TEST_SUITE_P(Stock, EffectPicturesOf, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder that can not be made (a file stands in its place) is a failure,
// while the other effect's pictures are still written.
TEST(EffectPictures, UnwritableFolderFails) {
    QTemporaryDir dir;
    const QString blocked = dir.filePath("flyingObjects");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(Effect::Pictures::write(blocked + "/", dir.path() + "/blurMasks/"));
    EXPECT_TRUE(QFileInfo::exists(Effect::BokehBlurImagePath(dir.path() + "/blurMasks/", 0)));
}

// The real effects, reading the written pictures, change a composed test
// frame; flying objects without their picture leave it as it was.
TEST(EffectPictures, FlyingObjectsAndBokehBlurChangeTheFrame) {
    const Korvel::Conf::FrameInfo frame{320, 240, 1, 1};
    const std::string pattern = Korvel::Test::MakeWithFfmpeg(
        "effect_pictures_pattern.png", {"-f", "lavfi", "-i", "testsrc2=s=320x240:d=1", "-frames:v", "1"});
    const auto firstFrame = [&](std::deque<const Effect::Object*> effects) {
        return ClipTest::firstPictureOf(pattern, std::move(effects), frame);
    };
    // How many pixels of `image` differ from the plain frame.
    const QImage plain = firstFrame({});
    ASSERT_FALSE(plain.isNull());
    const auto changed = [&](const QImage& image) {
        int count = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                count += image.pixel(x, y) != plain.pixel(x, y);
        return count;
    };

    {
        QTemporaryDir empty;
        const Effect::SettingsFactory factory(empty.path() + "/", empty.path() + "/");
        Effect::FlyingObjects winter;
        winter.preset = 14;
        EXPECT_EQ(changed(firstFrame({&winter})), 0) << "no picture, nothing flies";
    }
    const Effect::SettingsFactory factory(pictures().flying, pictures().masks);
    Effect::FlyingObjects winter;
    winter.preset = 14;
    Effect::BokehBlur bokeh;
    bokeh.preset = 2;
    {
        // A requester takes whatever settings its effect is answered with,
        // so it is gone before the clip chains ask for their own.
        const Effect::SettingsRequester flying(&winter, frame);
        const auto& flyingSettings = dynamic_cast<const SettingsEffectFlyingObjects&>(*flying.settings());
        ASSERT_TRUE(flyingSettings.image);
        EXPECT_EQ(flyingSettings.image->width, Effect::Pictures::kFlyingObjectSize);
        const Effect::SettingsRequester blurred(&bokeh, frame);
        const auto& bokehSettings = dynamic_cast<const SettingsEffectBokehBlur&>(*blurred.settings());
        ASSERT_TRUE(bokehSettings.image);
        EXPECT_EQ(bokehSettings.image->width, Effect::Pictures::kBlurMaskSize);
    }
    EXPECT_GT(changed(firstFrame({&winter})), 100) << "snowflakes cover part of the frame";
    EXPECT_GT(changed(firstFrame({&bokeh})), 1000) << "the blur spreads over the frame";
}

}  // namespace
