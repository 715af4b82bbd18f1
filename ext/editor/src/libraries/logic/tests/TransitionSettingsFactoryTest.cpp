#include <logic/Transition/SettingsFactory.h>
#include <logic/Transition/SettingsRequester.h>

#include <interface/Transition/AudioCrossfade.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>

#include <engine/Settings.h>
#include <engine/compose/SettingsEffectAudioCrossfade.h>
#include <engine/compose/SettingsTransitionCrossfade.h>

#include <gtest/gtest.h>

#include <string>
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

TEST(TransitionSettingsFactory, ThrowsBadCastForATransitionNotOfTheClassOfItsId) {
    const Transition::SettingsFactory factory;
    const Transition::Object posing(Transition::Id::AudioCrossfade);
    EXPECT_THROW(Transition::SettingsRequester{&posing}, std::bad_cast);
}

}  // namespace
