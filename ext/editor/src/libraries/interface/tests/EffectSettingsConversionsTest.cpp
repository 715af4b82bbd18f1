#include <interface/Effect/ImageHolder.h>
#include <interface/Effect/SettingsConversions.h>

#include <engine/effects/SettingsEffectColorSelect.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(EffectSettingsConversionsTest, SplitsAColourDroppingItsAlpha) {
    const Korvel::Proc::Color colour = Effect::Convert::SplitColour(0x80FF0010u);
    EXPECT_EQ(colour.red, 255);
    EXPECT_EQ(colour.green, 0);
    EXPECT_EQ(colour.blue, 0x10);
    EXPECT_EQ(colour.alpha, 0);
}

TEST(EffectSettingsConversionsTest, CarriesOnlyValuesOfTheSet) {
    EXPECT_EQ(Effect::Convert::Carried(2, 0, 2, 2), 2);
    EXPECT_EQ(Effect::Convert::Carried(0, 0, 2, 2), 0);
    EXPECT_EQ(Effect::Convert::Carried(7, 0, 2, 2), 2);
    EXPECT_EQ(Effect::Convert::Carried(-1, 0, 2, 0), 0);
}

TEST(EffectSettingsConversionsTest, ConvertsTheKeyColourExactly) {
    Korvel::Proc::SettingsEffectColorSelect settings;
    Effect::Convert::SetKeyColour(settings, 30, 64, 3, 50, 0xFF102030u);
    EXPECT_EQ(settings.hueTolerance, 30);
    EXPECT_EQ(settings.noiseLevel, 0.25);
    EXPECT_EQ(settings.harshness, 3 / 100.0);
    EXPECT_EQ(settings.transparency, 0.5);
    EXPECT_EQ(settings.red, 0x10);
    EXPECT_EQ(settings.green, 0x20);
    EXPECT_EQ(settings.blue, 0x30);
}

TEST(EffectSettingsConversionsTest, ClampsPresetsToTheNearestStockImage) {
    EXPECT_EQ(Effect::FlyingObjectsImagePath("f/", -3), "f/leaf2.png");
    EXPECT_EQ(Effect::FlyingObjectsImagePath("f/", 8), "f/paper plane.png");
    EXPECT_EQ(Effect::FlyingObjectsImagePath("f/", 40), "f/snowflake2.png");
    EXPECT_EQ(Effect::BokehBlurImagePath("b/", 7), "b/ice.png");
    EXPECT_EQ(Effect::BokehBlurImagePath("b/", 99), "b/star.png");
}

TEST(ImageHolderTest, DecodesEachFileOnceAndSharesIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath("heart.png");
    QImage picture(3, 2, QImage::Format_RGB888);
    picture.fill(QColor(200, 100, 50));
    ASSERT_TRUE(picture.save(path, "PNG"));
    Effect::ImageHolder holder;
    const auto& first = holder.GetHandler(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 3);
    EXPECT_EQ(first->height, 2);
    // B, G, R, A in memory.
    ASSERT_TRUE(first->data);
    EXPECT_EQ(first->data[0], 50);
    EXPECT_EQ(first->data[1], 100);
    EXPECT_EQ(first->data[2], 200);
    EXPECT_EQ(first->data[3], 255);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(holder.GetHandler(path).get(), first.get());
}

TEST(ImageHolderTest, KeepsAMissingFileAsAnEmptyPictureWithoutTryingAgain) {
    QTemporaryDir folder;
    const QString path = folder.filePath("ice.png");
    Effect::ImageHolder holder;
    const auto& missing = holder.GetHandler(path);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->width, 0);
    EXPECT_EQ(missing->height, 0);
    EXPECT_EQ(missing->data, nullptr);
    QImage(4, 4, QImage::Format_ARGB32).save(path, "PNG");
    EXPECT_EQ(holder.GetHandler(path)->width, 0);
}

}  // namespace
