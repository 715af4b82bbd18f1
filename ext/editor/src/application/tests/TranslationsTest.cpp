// The program's own text catalogue, as the look and feel installs it from
// beside the program: every category of the stock collections and every
// effect of the clip tools shows a name instead of its key, whatever the
// user's language.
#include <appshell/LookAndFeelManager.h>
#include <basekit/ioPath.h>
#include <imports/Categories.h>
#include <interface/EditorCollection/Configuration.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>
#include <logic/Transition/Presets.h>
#include <overlays/Categories.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>

namespace {

class TranslationsTest : public testing::TestWithParam<const char*> {};

TEST_P(TranslationsTest, EveryStockCategoryHasAName) {
    Korvel::App::LookAndFeelManager look(Korvel::ioPath(KORVEL_RESOURCES), "ThemeName", {"ProductResources"}, {});
    look.Load(GetParam(), "Default");
    const std::deque<std::deque<std::string>> collections = {
        {Import::USER_FILES, Import::SAMPLE_AUDIO, Import::SAMPLE_MUSIC, Import::SAMPLE_VIDEO, Import::BACKGROUNDS},
        {Overlay::FEATURED, Overlay::BASIC, Overlay::ARTISTIC, Overlay::INTRO, Overlay::SHAPES_WITH_TEXT,
         Overlay::MY_TITLES, Overlay::MY_TITLES_DESC, Overlay::SKETCH, Overlay::SHAPES, Overlay::HIGHLIGHTERS,
         Overlay::COMICS, Overlay::SUMMER, Overlay::LOVE, Overlay::EMOJI, Overlay::TRAVEL, Overlay::MASKS,
         Overlay::OBJECTS, Overlay::BISINESS, Overlay::EDUCATION},
        Configuration::stickerCategories,
        Configuration::effectCategories,
        Configuration::transitionCategories,
        {Transition::ARTISTIC, Transition::FADE, Transition::CROSSBLUR, Transition::CIRCLE, Transition::BLOCKS,
         Transition::GEOMETRIC, Transition::RIPPLE, Transition::WARP, Transition::WIPE, Transition::ZOOM},
    };
    for (const auto& keys : collections)
        for (const std::string& key : keys) {
            const QString text = Translator::translate(key);
            EXPECT_FALSE(text.isEmpty()) << key;
            EXPECT_FALSE(text.contains(QLatin1Char('_'))) << key << " shows as " << text.toStdString();
        }
    EXPECT_EQ(QString(Translator::translate(Import::USER_FILES)), QStringLiteral("My Files"));
    EXPECT_EQ(QString(Translator::translate("no such key")), QStringLiteral("no such key"));
}

// The effects the clip tools put on a clip, as a clip's list of
// adjustments names them.
TEST_P(TranslationsTest, EveryToolEffectHasAName) {
    Korvel::App::LookAndFeelManager look(Korvel::ioPath(KORVEL_RESOURCES), "ThemeName", {"ProductResources"}, {});
    look.Load(GetParam(), "Default");
    const std::pair<std::string, const char*> names[] = {
        {"effect_auto_enhance", "Automatic Color Correction"},
        {"effect_manual_enhance", "Color Correction"},
        {"effect_opacity", "Opacity"},
        {"effect_chroma_key", "Chroma Key"},
        {"effect_crop", "Crop"},
        {"effect_transpose", "Rotate"},
        {"effect_fixVerticalVideo", "Vertical Video Fix"},
        {"effect_mask_conceal", "Censor"},
        {"effect_mask_highlight", "Accent"},
        {"effect_audioequalizer", "Equalizer"},
        {"effect_noisesuppress", "Noise Removal"},
    };
    for (const auto& [tag, name] : names)
        EXPECT_EQ(QString(Translator::translate(tag)), QString::fromUtf8(name)) << tag;
}

INSTANTIATE_TEST_SUITE_P(Locales, TranslationsTest, testing::Values("en_US", "de_DE", "C"));

}  // namespace
