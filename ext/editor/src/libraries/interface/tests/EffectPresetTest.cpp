#include <interface/Effect/Preset.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(EffectPresetTest, IdentifiersAreTheNamesButForTheVignettes) {
    const auto& presets = Effect::Preset::all();
    ASSERT_EQ(presets.size(), 178u);
    std::set<std::string> ids;
    for (const auto& preset : presets) {
        ASSERT_EQ(preset.description.rfind("Desc ", 0), 0u) << preset.description;
        const std::string name = preset.description.substr(5);
        if (name.rfind("VignetteFilter", 0) == 0)
            EXPECT_EQ(preset.id, "_Vignette_" + name.substr(14)) << name;
        else
            EXPECT_EQ(preset.id, name);
        EXPECT_TRUE(ids.insert(preset.id).second) << "twice: " << preset.id;
    }
}

TEST(EffectPresetTest, SpotChecksOfTheTable) {
    using namespace Effect::Preset;
    EXPECT_EQ(SharpenLow, "SharpenLow");
    EXPECT_EQ(SharpenLow_Desc, "Desc SharpenLow");
    EXPECT_EQ(VignetteFilter5, "_Vignette_5");
    EXPECT_EQ(VignetteFilter5_Desc, "Desc VignetteFilter5");
    EXPECT_EQ(ColorFilter_01, "ColorFilter_01");
    EXPECT_EQ(ColorFilter_36_Desc, "Desc ColorFilter_36");
    EXPECT_EQ(LightLeaks1, "LightLeaks1");
    EXPECT_EQ(LightLeaks16, "LightLeaks16");
    EXPECT_EQ(LensFlare6, "LensFlare6");
    const auto& presets = all();
    EXPECT_EQ(presets.front().id, "SharpenLow");
    EXPECT_EQ(presets[164].id, "FixVertVideo");  // the last video preset
    EXPECT_EQ(presets[165].id, "Radio");         // the first audio preset
    EXPECT_EQ(presets.back().id, "Robot");
}

TEST(EffectPresetTest, CategoryKeysInDisplayOrder) {
    EXPECT_EQ(Effect::categoryKeys(),
              (std::vector<std::string>{"category_featured", "category_add_noise", "category_adjust",
                                        "category_artistic", "category_blur", "category_color_filters",
                                        "category_flying_objects", "category_light_leaks", "category_mosaic",
                                        "category_retro_movie", "Vignettes"}));
    EXPECT_EQ(Effect::VIGNETTE, "Vignettes");
    EXPECT_EQ(Effect::FEATURED, "category_featured");
}

}  // namespace
