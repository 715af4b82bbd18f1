#include <logic/Effect/SettingsFactory.h>
#include <logic/Effect/SettingsRequester.h>

#include <interface/Effect/AudioEcho.h>
#include <interface/Effect/AudioEqualizer.h>
#include <interface/Effect/AudioMuffle.h>
#include <interface/Effect/AudioNoiseSuppress.h>
#include <interface/Effect/AudioPhone.h>
#include <interface/Effect/AudioPitch.h>
#include <interface/Effect/AudioRadio.h>
#include <interface/Effect/AudioReverberation.h>
#include <interface/Effect/AudioRobot.h>
#include <interface/Effect/AutoEnhance.h>
#include <interface/Effect/ChromaKey.h>
#include <interface/Effect/Crop.h>
#include <interface/Effect/Cutaway.h>
#include <interface/Effect/FixVertVideo.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/ManualEnhance.h>
#include <interface/Effect/MaskConceal.h>
#include <interface/Effect/MaskHighlight.h>
#include <interface/Effect/Opacity.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Effect/SideBySide.h>
#include <interface/Effect/Transpose.h>

#include <engine/effects/SettingsAudioEcho.h>
#include <engine/effects/SettingsAudioPitch.h>
#include <engine/effects/SettingsEffectFixVertVideo.h>
#include <engine/effects/SettingsEffectOpacity.h>
#include <engine/effects/SettingsEffectTranspose.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace Korvel::Proc;

const Korvel::Conf::FrameInfo kFrame{64, 48, 1, 1};

struct Case {
    std::string name;
    std::function<std::unique_ptr<Effect::Object>()> effect;
    const char* classId;
    const char* implementation;
};

template <class E>
std::function<std::unique_ptr<Effect::Object>()> make() {
    return [] { return std::make_unique<E>(); };
}

std::vector<Case> cases() {
    return {
        {"AutoEnhance", make<Effect::AutoEnhance>(), "SettingsEffectMagicEnhance", ImplNames::DEFAULT},
        {"ManualEnhance", make<Effect::ManualEnhance>(), "SettingsEffectMagicEnhance", ImplNames::DEFAULT},
        {"PictureInPicture", make<Effect::PictureInPicture>(), "SettingsEffectTransform", ImplNames::OGL},
        {"Cutaway", make<Effect::Cutaway>(), "SettingsEffectSubFrame", ImplNames::OGL},
        {"SideBySide", make<Effect::SideBySide>(), "SettingsEffectSubFrame", ImplNames::OGL},
        {"ChromaKey", make<Effect::ChromaKey>(), "SettingsEffectChromakey", ImplNames::OGL},
        {"Opacity", make<Effect::Opacity>(), "SettingsEffectOpacity", ImplNames::OGL},
        {"Crop", make<Effect::Crop>(), "SettingsEffectTransform", ImplNames::OGL},
        {"Transpose", make<Effect::Transpose>(), "SettingsEffectTranspose", ImplNames::OGL},
        {"FixVertVideo", make<Effect::FixVertVideo>(), "SettingsEffectFixVertVideo", ImplNames::OGL},
        {"MaskConceal", make<Effect::MaskConceal>(), "SettingsEffectMask", ImplNames::OGL},
        {"MaskHighlight", make<Effect::MaskHighlight>(), "SettingsEffectMask", ImplNames::OGL},
        {"AudioEqualizer", make<Effect::AudioEqualizer>(), "SettingsAudioEqualizer", ImplNames::FFMPEG},
        {"AudioRadio", make<Effect::AudioRadio>(), "SettingsAudioRadio", ImplNames::FFMPEG},
        {"AudioEcho", make<Effect::AudioEcho>(), "SettingsAudioEcho", ImplNames::FFMPEG},
        {"AudioReverberation", make<Effect::AudioReverberation>(), "SettingsAudioReverberation", ImplNames::FFMPEG},
        {"AudioMuffle", make<Effect::AudioMuffle>(), "SettingsAudioEqualizer", ImplNames::FFMPEG},
        {"AudioPhone", make<Effect::AudioPhone>(), "SettingsAudioEqualizer", ImplNames::FFMPEG},
        {"AudioPitch", make<Effect::AudioPitch>(), "SettingsAudioPitch", ImplNames::FFMPEG},
        {"AudioRobot", make<Effect::AudioRobot>(), "SettingsAudioRobot", ImplNames::FFMPEG},
        {"AudioNoiseSuppress", make<Effect::AudioNoiseSuppress>(), "SettingsAudioNoiseSuppress", ImplNames::SPEEX},
    };
}

class EffectToolAudioSettings : public ::testing::TestWithParam<Case> {};

TEST_P(EffectToolAudioSettings, FactoryAnswersTheKindsSettingsAndImplementation) {
    const Effect::SettingsFactory factory("", "");
    const auto effect = GetParam().effect();
    const Effect::SettingsRequester requester(effect.get(), kFrame);
    ASSERT_NE(requester.settings(), nullptr);
    EXPECT_STREQ(requester.settings()->GetClassId(), GetParam().classId);
    EXPECT_EQ(requester.implementation(), GetParam().implementation);
}

INSTANTIATE_TEST_SUITE_P(ToolAndAudio, EffectToolAudioSettings, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// The settings carry the effect's own values, and what a builder needs of
// the stream (the frame information) reaches it.
TEST(EffectToolAudioSettings, SettingsCarryTheEffectsValues) {
    const Effect::SettingsFactory factory("", "");
    Effect::Opacity opacity;
    opacity.opacity = 0.25;
    Effect::Transpose transpose;
    transpose.angle = 270;
    Effect::AudioEcho echo;
    echo.Add(300, 0.5);
    Effect::AudioPitch pitch;
    pitch.pitch = 1.25;
    Effect::FixVertVideo fix;

    EXPECT_DOUBLE_EQ(
        dynamic_cast<const SettingsEffectOpacity&>(*Effect::SettingsRequester(&opacity, kFrame).settings()).opacity,
        0.25);
    const Effect::SettingsRequester turned(&transpose, kFrame);
    EXPECT_EQ(dynamic_cast<const SettingsEffectTranspose&>(*turned.settings()).angle, 270);
    const Effect::SettingsRequester echoed(&echo, kFrame);
    const auto& echoes = dynamic_cast<const SettingsAudioEcho&>(*echoed.settings()).echoes;
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].delay, 300);
    EXPECT_DOUBLE_EQ(
        dynamic_cast<const SettingsAudioPitch&>(*Effect::SettingsRequester(&pitch, kFrame).settings()).pitch, 1.25);
    const Effect::SettingsRequester fixed(&fix, kFrame);
    EXPECT_EQ(dynamic_cast<const SettingsEffectFixVertVideo&>(*fixed.settings()).frameInfo.width, 64u);
}

// An audio effect carrying a tool effect's id, or the reverse, gets nothing.
TEST(EffectToolAudioSettings, EffectOfAnotherKindGetsNoSettings) {
    const Effect::SettingsFactory factory("", "");
    Effect::AudioPitch pitch;
    pitch.id = Effect::Id::Crop;
    Effect::Crop crop;
    crop.id = Effect::Id::Pitch;
    EXPECT_EQ(Effect::SettingsRequester(&pitch, kFrame).settings(), nullptr);
    EXPECT_EQ(Effect::SettingsRequester(&crop, kFrame).settings(), nullptr);
}

}  // namespace
