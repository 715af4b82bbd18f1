#include <logic/Effect/EffectPictures.h>
#include <logic/Effect/PresetPreview.h>
#include <logic/Effect/Register.h>
#include <logic/Effect/Registrator.h>
#include <logic/Effect/SettingsFactory.h>

#include <interface/EditorCollection/Messages.h>
#include <interface/Effect/AudioEcho.h>
#include <interface/Effect/AudioPitch.h>
#include <interface/Effect/AudioRadio.h>
#include <interface/Effect/FishEye.h>
#include <interface/Effect/FixVertVideo.h>
#include <interface/Effect/HalfTone.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/LensFlare.h>
#include <interface/Effect/Sharpen.h>
#include <interface/Effect/VignetteFilter.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Types/Image.h>

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using Effect::Object;

// The video catalogue in registration order: each class's presets with their category.
const std::vector<std::pair<std::string, std::vector<std::string>>> kVideoGroups = {
    {"category_adjust", {"SharpenLow", "SharpenHigh"}},
    {"category_retro_movie", {"RetroArtefactsLow", "RetroArtefactsHigh"}},
    {"category_retro_movie", {"RetroColorsRetro", "RetroColorsS70", "RetroColorsGrayscale", "RetroColorsSepia"}},
    {"category_adjust", {"FlipHorizontal", "FlipVertical", "FlipBoth"}},
    {"category_adjust", {"MirrorHorizontal", "MirrorKaledoscope", "MirrorVertical"}},
    {"category_blur", {"BlurMild", "BlurIntense"}},
    {"category_artistic", {"CameraShake"}},
    {"category_add_noise",
     {"AddNoiseColorfulLow", "AddNoiseColorfulHigh", "AddNoiseColorfulHighest", "AddNoiseBlackNWhiteLow",
      "AddNoiseBlackNWhiteHigh", "AddNoiseBlackNWhiteHighest"}},
    {"category_adjust", {"Invert"}},
    {"category_flying_objects",
     {"FlyingObjectsAutumn", "FlyingObjectsBaloons", "FlyingObjectsBunny", "FlyingObjectsCupids", "FlyingObjectsGifts",
      "FlyingObjectsHalloween", "FlyingObjectsHearts", "FlyingObjectsLoveLetter", "FlyingObjectsPaperPlanes",
      "FlyingObjectsRainyDay", "FlyingObjectsRoses", "FlyingObjectsSakura", "FlyingObjectsStars", "FlyingObjectsUp",
      "FlyingObjectsWinter1", "FlyingObjectsWinter2"}},
    {"category_retro_movie", {"PopArt4Tiles", "PopArt9Tiles", "PopArt16Tiles", "PopArt25Tiles"}},
    {"category_retro_movie", {"VHS"}},
    {"category_artistic", {"Twirl"}},
    {"category_artistic", {"Vertigo"}},
    {"category_artistic", {"StripesNarrow", "StripesVeryNarrow"}},
    {"category_mosaic",
     {"MosaicSmallAvge", "MosaicSmallIntrpl", "MosaicMediumAvge", "MosaicMediumIntrpl", "MosaicLargeAvge",
      "MosaicLargeIntrpl"}},
    {"category_adjust", {"Posterize"}},
    {"category_artistic", {"FindEdges"}},
    {"category_artistic", {"OilPaintSmallBrush", "OilPaintBigBrush"}},
    {"category_mosaic", {"GlassMosaic"}},
    {"category_artistic", {"Erosion", "Dilation"}},
    {"category_blur", {"DiffuseHigh", "DiffuseLow"}},
    {"category_blur", {"TiltShiftUpper", "TiltShiftMiddle", "TiltShiftLower"}},
    {"category_artistic", {"HalfToneYellow", "HalfToneBlue", "HalfTonePurple", "HalfToneWhite", "HalfToneColour"}},
    {"category_blur", {"MotionBlur"}},
    {"category_blur",
     {"BokehBlurBokeh", "BokehBlurBang", "BokehBlurButterfly", "BokehBlurClover", "BokehBlurDiamond", "BokehBlurHeart",
      "BokehBlurRedstar", "BokehBlurSnowflake", "BokehBlurBlossom"}},
    {"category_light_leaks", {"LensFlare1", "LensFlare2", "LensFlare3", "LensFlare4", "LensFlare5", "LensFlare6"}},
    {"category_light_leaks",
     {"LightLeaks1", "LightLeaks2", "LightLeaks3", "LightLeaks4", "LightLeaks5", "LightLeaks6", "LightLeaks7",
      "LightLeaks8", "LightLeaks9", "LightLeaks10", "LightLeaks11", "LightLeaks12", "LightLeaks13", "LightLeaks14",
      "LightLeaks15", "LightLeaks16"}},
    {"Vignettes",
     {"_Vignette_1", "_Vignette_2", "_Vignette_3", "_Vignette_4", "_Vignette_5", "_Vignette_6", "_Vignette_7",
      "_Vignette_8", "_Vignette_9"}},
    {"category_color_filters",
     {"ColorFilter_01", "ColorFilter_02", "ColorFilter_03", "ColorFilter_04", "ColorFilter_05", "ColorFilter_06",
      "ColorFilter_07", "ColorFilter_08", "ColorFilter_09", "ColorFilter_10", "ColorFilter_11", "ColorFilter_12",
      "ColorFilter_13", "ColorFilter_14", "ColorFilter_15", "ColorFilter_16", "ColorFilter_17", "ColorFilter_18",
      "ColorFilter_19", "ColorFilter_20", "ColorFilter_21", "ColorFilter_22", "ColorFilter_23", "ColorFilter_24",
      "ColorFilter_25", "ColorFilter_26", "ColorFilter_27", "ColorFilter_28", "ColorFilter_29", "ColorFilter_30",
      "ColorFilter_31", "ColorFilter_32", "ColorFilter_33", "ColorFilter_34", "ColorFilter_35", "ColorFilter_36"}},
    {"category_artistic", {"FindEdgesSketch"}},
    {"category_adjust", {"FishEyeFront", "FishEyeBack"}},
    {"category_artistic", {"ColorBrushSketch", "ColorBrushUnderpainting"}},
    {"category_artistic", {"FilmStripInline", "FilmStripSpider", "FilmStripPanels"}},
    {"category_artistic", {"ColorMixBurn"}},
    {"category_artistic", {"ColorSelectRed", "ColorSelectGreen", "ColorSelectBlue"}},
    {"category_artistic", {"ColorMixExchangeRed", "ColorMixExchangeGreen", "ColorMixExchangeBlue"}},
    {"category_adjust", {"FixVertVideo"}},
};

const std::set<std::string> kFeatured = {
    "SharpenHigh",     "RetroArtefactsHigh", "CameraShake",        "FlyingObjectsPaperPlanes",
    "PopArt4Tiles",    "FindEdges",          "OilPaintSmallBrush", "GlassMosaic",
    "TiltShiftMiddle", "HalfToneColour",     "MotionBlur",         "FixVertVideo"};

// Every video preset id in order, with its category.
std::vector<std::pair<std::string, std::string>> videoCatalogue() {
    std::vector<std::pair<std::string, std::string>> presets;
    for (const auto& [category, ids] : kVideoGroups)
        for (const std::string& id : ids)
            presets.emplace_back(id, category);
    return presets;
}

// The collections' side: what the two collections were sent.
class Collections : public PubSub::Subscriber<EditorCollection::RegisterCategoriesRequest<Object>,
                                              EditorCollection::RegisterItemRequest<Object>> {
public:
    struct Item {
        std::unique_ptr<const Object> object;
        std::unique_ptr<const Types::Image> preview;
        std::set<std::string> categories;
        int status = 0;
    };
    struct Collection {
        int categoryRequests = 0;
        std::deque<std::string> categories;
        std::string featured;
        std::vector<Item> items;

        std::vector<std::string> tags() const {
            std::vector<std::string> list;
            for (const Item& item : items)
                list.push_back(item.object->tag);
            return list;
        }
        const Item* find(const std::string& tag) const {
            for (const Item& item : items)
                if (item.object->tag == tag)
                    return &item;
            return nullptr;
        }
    };

    Collections() : PubSub::Agent("CollectionController") { subscribeAll(typeid(Object).name()); }

    void notify(const EditorCollection::RegisterCategoriesRequest<Object>& request) override {
        Collection& collection = collections[request.collectionId];
        EXPECT_TRUE(collection.items.empty()) << "categories come first";
        ++collection.categoryRequests;
        collection.categories = request.categories;
        collection.featured = request.defaultCategory;
    }

    void notify(const EditorCollection::RegisterItemRequest<Object>& request) override {
        collections[request.collectionId].items.push_back({std::unique_ptr<const Object>(request.object),
                                                           std::unique_ptr<const Types::Image>(request.preview),
                                                           request.categories, request.status});
    }

    std::map<std::string, Collection> collections;
};

TEST(EffectRegistrator, SendsTheVideoCategoriesThenEveryVideoPresetInCatalogueOrder) {
    Collections collections;
    Effect::Registrator registrator;
    registrator.registerVideoEffects();
    ASSERT_EQ(collections.collections.size(), 1u);
    const auto& video = collections.collections["Effects"];
    EXPECT_EQ(video.categoryRequests, 1);
    EXPECT_EQ(video.categories, (std::deque<std::string>{"category_featured", "category_add_noise", "category_adjust",
                                                         "category_artistic", "category_blur", "category_color_filters",
                                                         "category_flying_objects", "category_light_leaks",
                                                         "category_mosaic", "category_retro_movie", "Vignettes"}));
    EXPECT_EQ(video.featured, "category_featured");

    const auto catalogue = videoCatalogue();
    ASSERT_EQ(catalogue.size(), 165u);
    std::vector<std::string> ids;
    for (const auto& preset : catalogue)
        ids.push_back(preset.first);
    EXPECT_EQ(video.tags(), ids);
    ASSERT_EQ(video.items.size(), catalogue.size());

    std::map<std::string, int> perCategory;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const auto& [id, category] = catalogue[i];
        const auto& item = video.items[i];
        std::set<std::string> expected{category};
        if (kFeatured.count(id))
            expected.insert("category_featured");
        EXPECT_EQ(item.categories, expected) << id;
        EXPECT_EQ(item.status, 7) << id;
        const bool vignette = id.rfind("_Vignette_", 0) == 0;
        EXPECT_EQ(item.object->description, vignette ? "Desc VignetteFilter" + id.substr(10) : "Desc " + id) << id;
        EXPECT_EQ(item.object->id, item.object->uniqueId) << id;
        ASSERT_TRUE(item.preview) << id;
        EXPECT_EQ(item.preview->size(), QSize(Effect::PresetPreview::WIDTH, Effect::PresetPreview::HEIGHT)) << id;
        for (const std::string& each : item.categories)
            ++perCategory[each];
    }
    EXPECT_EQ(perCategory, (std::map<std::string, int>{{"category_featured", 12},
                                                       {"category_add_noise", 6},
                                                       {"category_adjust", 13},
                                                       {"category_artistic", 28},
                                                       {"category_blur", 17},
                                                       {"category_color_filters", 36},
                                                       {"category_flying_objects", 16},
                                                       {"category_light_leaks", 22},
                                                       {"category_mosaic", 7},
                                                       {"category_retro_movie", 11},
                                                       {"Vignettes", 9}}));
}

TEST(EffectRegistrator, VideoPresetsCarryTheirClassAndValues) {
    Collections collections;
    Effect::Registrator registrator;
    registrator.registerVideoEffects();
    const auto& video = collections.collections["Effects"];

    const auto* low = dynamic_cast<const Effect::Sharpen*>(video.find("SharpenLow")->object.get());
    const auto* high = dynamic_cast<const Effect::Sharpen*>(video.find("SharpenHigh")->object.get());
    ASSERT_TRUE(low && high);
    EXPECT_DOUBLE_EQ(low->level, 0.4);
    EXPECT_DOUBLE_EQ(high->level, 0.8);
    EXPECT_EQ(high->id, Effect::Id::Sharpen);
    EXPECT_NE(low->GetObjectId(), high->GetObjectId());

    const auto* vignette = dynamic_cast<const Effect::VignetteFilter*>(video.find("_Vignette_3")->object.get());
    ASSERT_TRUE(vignette);
    EXPECT_EQ(vignette->preset, 2);
    EXPECT_EQ(vignette->description, "Desc VignetteFilter3");

    const auto* colour = dynamic_cast<const Effect::HalfTone*>(video.find("HalfToneColour")->object.get());
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->dtclr, 0xFF000000u);
    EXPECT_EQ(colour->scale, 0.001);
    EXPECT_EQ(colour->angle, 60);
    const auto* yellow = dynamic_cast<const Effect::HalfTone*>(video.find("HalfToneYellow")->object.get());
    EXPECT_EQ(yellow->dtclr, 0x00FFFF00u);

    EXPECT_EQ(dynamic_cast<const Effect::FishEye&>(*video.find("FishEyeBack")->object).deviation, -0.04);
    EXPECT_EQ(dynamic_cast<const Effect::LensFlare&>(*video.find("LensFlare5")->object).Presets, 6);
    EXPECT_TRUE(dynamic_cast<const Effect::FixVertVideo*>(video.find("FixVertVideo")->object.get()));
}

TEST(EffectRegistrator, LeavesOutExactlyTheDisabledVideoPresets) {
    Collections collections;
    Effect::Registrator registrator;
    const std::set<std::string> disabled{"MotionBlur", "ColorFilter_07", "Radio"};
    registrator.registerVideoEffects(disabled);
    registrator.registerAudioEffects();
    std::vector<std::string> expected;
    for (const auto& preset : videoCatalogue())
        if (!disabled.count(preset.first))
            expected.push_back(preset.first);
    EXPECT_EQ(collections.collections["Effects"].tags(), expected);
    EXPECT_EQ(collections.collections["EffectsAudio"].tags().front(), "Radio");
}

TEST(EffectRegistrator, SendsTheAudioPresetsWithoutCategories) {
    Collections collections;
    Effect::Registrator registrator;
    registrator.registerAudioEffects();
    ASSERT_EQ(collections.collections.size(), 1u);
    const auto& audio = collections.collections["EffectsAudio"];
    EXPECT_EQ(audio.categoryRequests, 1);
    EXPECT_TRUE(audio.categories.empty());
    EXPECT_EQ(audio.featured, "");
    EXPECT_EQ(audio.tags(), (std::vector<std::string>{"Radio", "Echo", "Muffle", "Phone", "PitchVeryHigh", "PitchHigh",
                                                      "PitchLow", "PitchVeryLow", "Robot"}));
    for (const auto& item : audio.items) {
        EXPECT_TRUE(item.categories.empty()) << item.object->tag;
        EXPECT_EQ(item.status, 3) << item.object->tag;
        EXPECT_EQ(item.object->description, "Desc " + item.object->tag);
        ASSERT_TRUE(item.preview);
        EXPECT_FALSE(item.preview->isNull());
    }
    const auto& echo = dynamic_cast<const Effect::AudioEcho&>(*audio.find("Echo")->object);
    ASSERT_EQ(echo.echos.size(), 2u);
    EXPECT_EQ(echo.echos[0].delay, 300);
    EXPECT_EQ(echo.echos[0].decay, 0.5);
    EXPECT_EQ(echo.echos[1].delay, 600);
    EXPECT_EQ(echo.echos[1].decay, 0.2);
    EXPECT_EQ(dynamic_cast<const Effect::AudioPitch&>(*audio.find("PitchVeryHigh")->object).pitch, 0.67);
    EXPECT_EQ(dynamic_cast<const Effect::AudioPitch&>(*audio.find("PitchVeryLow")->object).pitch, 1.5);
    const auto& radio = dynamic_cast<const Effect::AudioRadio&>(*audio.find("Radio")->object);
    const std::vector<int> bounds{radio.lBound, radio.rBound, radio.gainUp, radio.gainDown};
    EXPECT_EQ(bounds, (std::vector<int>{200, 8000, 20, 50}));
    // Each audio preset its own picture.
    EXPECT_NE(*audio.find("Echo")->preview, *audio.find("Robot")->preview);
}

// The previews show the sample picture through the preset's own effect.
TEST(EffectRegistrator, VideoPreviewsShowThePresetsEffect) {
    const Effect::SettingsFactory factory("", "");
    const QImage sample = Effect::PresetPreview::samplePicture();
    Effect::Sharpen none;
    none.id = "no such kind";
    EXPECT_EQ(Effect::PresetPreview::video(none), sample);

    Collections collections;
    Effect::Registrator registrator;
    registrator.registerVideoEffects();
    const auto& video = collections.collections["Effects"];
    const QImage inverted = *video.find("Invert")->preview;
    for (const QPoint point : {QPoint(5, 5), QPoint(40, 70), QPoint(120, 20)}) {
        const QColor in = sample.pixelColor(point), out = inverted.pixelColor(point);
        EXPECT_NEAR(out.red(), 255 - in.red(), 2);
        EXPECT_NEAR(out.green(), 255 - in.green(), 2);
        EXPECT_NEAR(out.blue(), 255 - in.blue(), 2);
    }
    // Every preset changes the sample but the vertical-video fix (nothing to
    // fix in a full picture) and those drawing stock pictures, absent here.
    for (const auto& [id, category] : videoCatalogue()) {
        if (id == "FixVertVideo" || category == "category_flying_objects" || id.rfind("BokehBlur", 0) == 0)
            continue;
        EXPECT_NE(video.find(id)->preview->convertToFormat(QImage::Format_ARGB32), sample) << id;
    }
}

// The video previews come painted with the program's resources, so that
// start-up makes none; they are the pictures the engine makes of the sample.
TEST(EffectRegistrator, VideoPreviewsAreStoredAsTheEngineMakesThem) {
    QTemporaryDir pictures;
    const QString flyingObjects = pictures.filePath("flyingObjects/"), blurMasks = pictures.filePath("blurMasks/");
    ASSERT_TRUE(Effect::Pictures::write(flyingObjects, blurMasks));
    const Effect::SettingsFactory factory(flyingObjects, blurMasks);
    Collections collections;
    Effect::Registrator registrator;
    registrator.registerVideoEffects();
    const auto& video = collections.collections["Effects"];
    ASSERT_EQ(video.items.size(), videoCatalogue().size());
    for (const auto& item : video.items) {
        const QImage stored(QString::fromStdString(":/effects/" + item.object->tag));
        ASSERT_FALSE(stored.isNull()) << item.object->tag;
        EXPECT_EQ(*item.preview, stored) << item.object->tag;
        EXPECT_EQ(Effect::PresetPreview::video(*item.object).convertToFormat(stored.format()), stored)
            << item.object->tag;
    }
}

// Start-up in a process of its own, since what it makes lives to the end.
TEST(EffectRegisterDeathTest, StartUpListsEveryPresetAndAnswersSettings) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Collections collections;
            Effect::Register();
            const bool listed = collections.collections["Effects"].items.size() == 165u &&
                                collections.collections["EffectsAudio"].items.size() == 9u;
            // The settings factory answers from now on: the Invert preview
            // differs from the sample.
            const bool previewed =
                *collections.collections["Effects"].find("Invert")->preview != Effect::PresetPreview::samplePicture();
            std::exit(listed && previewed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
