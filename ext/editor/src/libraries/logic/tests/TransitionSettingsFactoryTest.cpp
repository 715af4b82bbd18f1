#include <logic/Transition/SettingsFactory.h>
#include <logic/Transition/SettingsRequester.h>

#include <interface/Transition/AudioCrossfade.h>
#include <interface/Transition/Blinds.h>
#include <interface/Transition/Cross.h>
#include <interface/Transition/DirectCrossFade.h>
#include <interface/Transition/KenBurns.h>
#include <interface/Transition/OrigamiFlips.h>
#include <interface/Transition/Ripple.h>
#include <interface/Transition/Waterbrush.h>
#include <interface/Transition/Wipe.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>

#include <engine/Settings.h>
#include <engine/compose/SettingsEffectAudioCrossfade.h>
#include <engine/compose/SettingsTransitionCrossfade.h>
#include <engine/transitions/SettingsTransitionBlinds.h>
#include <engine/transitions/SettingsTransitionCross.h>
#include <engine/transitions/SettingsTransitionKenBurns.h>
#include <engine/transitions/SettingsTransitionOrigamiFlips.h>
#include <engine/transitions/SettingsTransitionRipple.h>
#include <engine/transitions/SettingsTransitionWaterbrush.h>
#include <engine/transitions/SettingsTransitionWipe.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>

namespace {

TEST(TransitionSettingsFactory, AnswersEachKnownKindWithSettingsOfItsClass) {
    const Transition::SettingsFactory factory;
    const Transition::Object crossfade(Transition::Id::Crossfade);
    const Transition::AudioCrossfade audioCrossfade;
    const struct {
        const char* name;
        const Transition::Object& transition;
        std::string classId;
    } cases[] = {
        {"crossfade", crossfade, Korvel::Proc::SettingsTransitionCrossfade::CLASS_ID},
        {"audio crossfade", audioCrossfade, Korvel::Proc::SettingsEffectAudioCrossfade::CLASS_ID},
    };
    for (const auto& c : cases) {
        const Transition::SettingsRequester requester(&c.transition);
        ASSERT_TRUE(requester.settings()) << c.name;
        EXPECT_EQ(requester.settings()->GetClassId(), c.classId) << c.name;
    }
}

TEST(TransitionSettingsFactory, AnswersOnlyTheRequestedTransition) {
    const Transition::SettingsFactory factory;
    const Transition::Object first(Transition::Id::Crossfade);
    const Transition::Object second(Transition::Id::Crossfade);
    const Transition::SettingsRequester waiting(&first);
    ASSERT_TRUE(waiting.settings());
    const Korvel::Proc::Settings* before = waiting.settings();

    const Transition::SettingsRequester other(&second);
    EXPECT_TRUE(other.settings());
    EXPECT_NE(other.settings(), before);
    EXPECT_EQ(waiting.settings(), before);
}

// The answer to a second requester of the same transition also reaches the
// first: each keeps only the answer to its own request.
TEST(TransitionSettingsFactory, TwoRequestersOfOneTransitionEachOwnTheirSettings) {
    const Transition::SettingsFactory factory;
    const Transition::Object crossfade(Transition::Id::Crossfade);
    const Transition::SettingsRequester first(&crossfade);
    const Korvel::Proc::Settings* before = first.settings();
    ASSERT_TRUE(before);
    {
        const Transition::SettingsRequester second(&crossfade);
        ASSERT_TRUE(second.settings());
        EXPECT_NE(second.settings(), before);
    }
    EXPECT_EQ(first.settings(), before);
    EXPECT_STREQ(first.settings()->GetClassId(), Korvel::Proc::SettingsTransitionCrossfade::CLASS_ID);
}

TEST(TransitionSettingsFactory, PublishesNothingForAKindItDoesNotKnow) {
    const Transition::SettingsFactory factory;
    const Transition::Object cases[] = {
        Transition::Object(),
        Transition::Object(Transition::Id::Unknown),
        // A known id in other letters is another id.
        Transition::Object("171D91B7-88B4-47D2-A151-72A7E3B4FC52"),
        Transition::Object(Transition::Id::Crossfade + " "),
    };
    for (const auto& transition : cases)
        EXPECT_FALSE(Transition::SettingsRequester(&transition).settings()) << '"' << transition.id << '"';
}

// An archive can name one kind and carry the id of another: no settings,
// and no exception into the composition.
TEST(TransitionSettingsFactory, AnswersNothingForATransitionNotOfTheClassOfItsId) {
    const Transition::SettingsFactory factory;
    const Transition::Object posing(Transition::Id::AudioCrossfade);
    Transition::KenBurns kenBurns;
    kenBurns.id = Transition::Id::Wipe;
    const Transition::Object* cases[] = {&posing, &kenBurns};
    for (const Transition::Object* transition : cases) {
        std::unique_ptr<Transition::SettingsRequester> requester;
        EXPECT_NO_THROW(requester = std::make_unique<Transition::SettingsRequester>(transition));
        ASSERT_TRUE(requester);
        EXPECT_FALSE(requester->settings()) << transition->GetNameInArchive();
    }
}

// Every kind, made by its archive name as a project reads it.
TEST(TransitionSettingsFactory, EveryKindGetsSettingsOfItsClass) {
    const Transition::SettingsFactory factory;
    const struct {
        const char* kind;
        const char* classId;
    } cases[] = {
        {"FadeInFadeOut", "SettingsTransitionFadeInFadeOut"},
        {"Crossfade", "SettingsTransitionCrossfade"},
        {"KenBurns", "SettingsTransitionKenBurns"},
        {"Blur", "SettingsTransitionBlur"},
        {"OrigamiPleats", "SettingsTransitionOrigamiPleats"},
        {"OrigamiValley", "SettingsTransitionOrigamiValley"},
        {"OrigamiFlips", "SettingsTransitionOrigamiFlips"},
        {"Smear", "SettingsTransitionSmear"},
        {"BarnDoor", "SettingsTransitionBarnDoor"},
        {"Circle", "SettingsTransitionCircle"},
        {"Cube", "SettingsTransitionCube"},
        {"SlidingDoor", "SettingsTransitionSlidingDoor"},
        {"Slide", "SettingsTransitionSlide"},
        {"Radial", "SettingsTransitionRadial"},
        {"DirectCrossFade", "SettingsTransitionWipe"},
        {"Wipe", "SettingsTransitionWipe"},
        {"Matrix", "SettingsTransitionMatrix"},
        {"Snake", "SettingsTransitionSnake"},
        {"Ripple", "SettingsTransitionRipple"},
        {"Zoom", "SettingsTransitionZoom"},
        {"Scale", "SettingsTransitionScale"},
        {"Blinds", "SettingsTransitionBlinds"},
        {"Push", "SettingsTransitionPush"},
        {"Lens", "SettingsTransitionLens"},
        {"Spiral", "SettingsTransitionSpiral"},
        {"Disintegrate", "SettingsTransitionDisintegrate"},
        {"Shatter", "SettingsTransitionShatter"},
        {"RippleSmooth", "SettingsTransitionRippleSmooth"},
        {"Pinwheel", "SettingsTransitionPinwheel"},
        {"Pixels", "SettingsTransitionPixels"},
        {"Roll", "SettingsTransitionRoll"},
        {"Twist", "SettingsTransitionTwist"},
        {"Waterbrush", "SettingsTransitionWaterbrush"},
        {"Pageturn", "SettingsTransitionPageturn"},
        {"Cross", "SettingsTransitionCross"},
        {"Pieces", "SettingsTransitionPieces"},
        {"Flash", "SettingsTransitionFlash"},
        {"Spin", "SettingsTransitionSpin"},
        {"Puzzle", "SettingsTransitionPuzzle"},
        {"Mosaic", "SettingsTransitionMosaic"},
    };
    Serialize::ObjectFactory objects;
    for (const auto& c : cases) {
        std::unique_ptr<Serialize::ISerializable> made(objects.CreateObject((std::string("Transition::") + c.kind).c_str()));
        const auto* transition = dynamic_cast<const Transition::Object*>(made.get());
        ASSERT_TRUE(transition) << c.kind;
        const Transition::SettingsRequester requester(transition);
        ASSERT_TRUE(requester.settings()) << c.kind;
        EXPECT_STREQ(requester.settings()->GetClassId(), c.classId) << c.kind;
    }
}

template <class S>
const S& as(const Transition::SettingsRequester& requester) {
    EXPECT_TRUE(requester.settings());
    EXPECT_STREQ(requester.settings()->GetClassId(), S::CLASS_ID);
    return static_cast<const S&>(*requester.settings());
}

TEST(TransitionSettingsFactory, PassesTheFieldsAndLeavesValuesOutOfRangeAtTheDefaults) {
    using namespace Korvel::Proc;
    const Transition::SettingsFactory factory;

    Transition::KenBurns kenBurns;
    kenBurns.direction = 9;
    kenBurns.fade = 20;
    kenBurns.zoom = 30;
    {
        const Transition::SettingsRequester requester(&kenBurns);
        const auto& settings = as<SettingsTransitionKenBurns>(requester);
        EXPECT_EQ(settings.direction, SettingsTransitionKenBurns().direction);
        EXPECT_EQ(settings.fade, 20u);
        EXPECT_EQ(settings.zoom, 30u);
        kenBurns.direction = 2;
        const Transition::SettingsRequester inRange(&kenBurns);
        EXPECT_EQ(as<SettingsTransitionKenBurns>(inRange).direction, 2);
    }
    {
        Transition::Blinds blinds;
        blinds.mode = 1;
        const Transition::SettingsRequester requester(&blinds);
        EXPECT_EQ(as<SettingsTransitionBlinds>(requester).type, SettingsTransitionBlinds().type);
    }
    {
        Transition::OrigamiFlips flips;
        flips.num = 3;
        flips.direction = 0;
        const Transition::SettingsRequester first(&flips);
        flips.direction = 7;
        const Transition::SettingsRequester second(&flips);
        EXPECT_EQ(as<SettingsTransitionOrigamiFlips>(first).num, 3u);
        EXPECT_EQ(as<SettingsTransitionOrigamiFlips>(second).num, 3u);
    }
    {
        Transition::DirectCrossFade direct;
        direct.direction = 6;
        direct.smoothPart = 4;
        Transition::Wipe wipe;
        wipe.direction = 6;
        wipe.smoothWidth = 4;
        const Transition::SettingsRequester fromDirect(&direct);
        const Transition::SettingsRequester fromWipe(&wipe);
        const auto& a = as<SettingsTransitionWipe>(fromDirect);
        const auto& b = as<SettingsTransitionWipe>(fromWipe);
        EXPECT_EQ(std::tie(a.direction, a.smoothWidth), std::tie(b.direction, b.smoothWidth));
        EXPECT_EQ(a.direction, 6);
        EXPECT_EQ(a.smoothWidth, 4);
    }
    {
        Transition::Ripple ripple;
        ripple.ampMode = 48;
        ripple.amplitude = 64;
        ripple.period = 16;
        ripple.waveCount = 1;
        ripple.center = 1;
        ripple.mode = 1;
        const Transition::SettingsRequester requester(&ripple);
        const auto& settings = as<SettingsTransitionRipple>(requester);
        EXPECT_EQ(std::make_tuple(settings.ampMode, settings.amplitude, settings.period, settings.waveCount),
                  std::make_tuple(48u, 64u, 16u, 1u));
        EXPECT_EQ(settings.point.x, 0.0);
        EXPECT_EQ(settings.point.y, 1.0);
        EXPECT_EQ(settings.mode, 1);
        ripple.center = 5;
        const Transition::SettingsRequester outOfRange(&ripple);
        EXPECT_EQ(as<SettingsTransitionRipple>(outOfRange).point.x, 0.5);
    }
    {
        Transition::Waterbrush brush;
        brush.angle = -45;
        brush.size = 45;
        brush.rough = 0;
        brush.type = 1;
        const Transition::SettingsRequester requester(&brush);
        const auto& settings = as<SettingsTransitionWaterbrush>(requester);
        EXPECT_EQ(std::make_tuple(settings.angle, settings.size, settings.rough, settings.type),
                  std::make_tuple(-45, 45u, 0u, 1));
        Transition::Cross cross;
        cross.cross2 = true;
        const Transition::SettingsRequester crossed(&cross);
        EXPECT_TRUE(as<SettingsTransitionCross>(crossed).cross2);
    }
}

}  // namespace
