#include <logic/Overlay/ScriptDescription.h>
#include <logic/Overlay/TitleHelper.h>
#include <logic/Overlay/TitleOverlayProvider.h>

#include <interface/Overlay/Preset.h>

#include <QtWidgets/QGraphicsScene>

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace {

QStringList names(std::initializer_list<const char*> list) {
    QStringList all;
    for (const char* name : list)
        all.append(QString::fromLatin1(name));
    return all;
}

TEST(TitleOverlayProvider, ListsTheScriptsInAscendingOrder) {
    EXPECT_EQ(TitleOverlayProvider::instance()->scripts(),
              names({"About Author",     "CalloutAnimated",   "CalloutStandard", "Credits",
                     "DiamondLabel",     "DoodleFriendship",  "Drifting",        "Empty",
                     "Frame",            "Glitch",            "HeartLabel",      "Hipster Intro 1",
                     "LabelGeometric",   "Line",              "Line To Right",   "ModernRibbon",
                     "OneByOne",         "Overlap",           "Quotes",          "RibbonAndStars",
                     "RibbonTheEnd",     "Simple1",           "Simple3",         "Simple4",
                     "Simple5",          "Simple6",           "SimpleStars",     "Something scrolling",
                     "Studio Information", "SunLabel",        "Text With Line",  "Timer",
                     "TitleStandard",    "TvExperts",         "Zoom Out Rotation"}));
}

TEST(TitleOverlayProvider, ListsTheStandardRolesInAscendingOrder) {
    EXPECT_EQ(TitleOverlayProvider::instance()->standardRoles(),
              names({"Callout Fade Out", "Clipping", "Creeping Line", "Fade In", "Fade In Out",
                     "Fade In Out Gradient", "Fade Out", "Roll Down", "Roll Left", "Roll Right", "Roll Up",
                     "Scrolling Credits", "Typewriter", "Zoom In", "Zoom Out"}));
}

TEST(TitleOverlayProvider, OffersScriptRolesByExactIdentifier) {
    const TitleOverlayProvider* provider = TitleOverlayProvider::instance();
    EXPECT_EQ(provider->availableScriptRoles("Something scrolling"), names({"Background", "MainTitle"}));
    EXPECT_TRUE(provider->availableScriptRoles("TitleStandard").isEmpty());
    EXPECT_TRUE(provider->availableScriptRoles("titlestandard").isEmpty());
    EXPECT_TRUE(provider->availableScriptRoles("").isEmpty());
}

TEST(TitleOverlayProvider, ShowsNamesAsTheyAre) {
    const TitleOverlayProvider* provider = TitleOverlayProvider::instance();
    for (const QString& name : {QStringLiteral("Quotes"), QStringLiteral("No such script")}) {
        EXPECT_EQ(provider->scriptLocalized(name), name);
        EXPECT_EQ(provider->scriptRoleLocalized(name), name);
        EXPECT_EQ(provider->standardRoleLocalized(name), name);
    }
}

TEST(TitleOverlayProvider, IsOneProviderForThreadsAskingAtOnce) {
    std::vector<std::future<TitleOverlayProvider*>> callers;
    for (int i = 0; i < 8; ++i)
        callers.push_back(std::async(std::launch::async, [] { return TitleOverlayProvider::instance(); }));
    for (auto& caller : callers)
        EXPECT_EQ(caller.get(), TitleOverlayProvider::instance());
    EXPECT_EQ(TitleHelper::scriptMap.size(), 35u);
}

TEST(TitleOverlayProvider, SomethingScrollingAddsNothing) {
    TitleOverlayProvider::instance();
    Overlay::Preset preset;
    preset.items.resize(2);
    preset.items[0].type = Overlay::Item::Text;
    preset.items[0].text = "Text";
    QGraphicsScene scene(0, 0, 1280, 720);
    TitleHelper::scriptMap.at("Something scrolling").script(preset, SceneTiming{0, 5000, 1.0, nullptr}, &scene);
    EXPECT_TRUE(scene.items().isEmpty());
}

}  // namespace
