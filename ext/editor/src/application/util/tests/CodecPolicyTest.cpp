#include "util/CodecPolicy.h"

#include <appshell/Application.h>
#include <appshell/CodecPolicyController.h>
#include <appshell/SettingsManager.h>
#include <engine/ICodecFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IPolicyEx.h>
#include <engine/IStreamVideo.h>
#include <engine/OpenSource.h>
#include <engine/ProcException.h>
#include <engine/core/CoreManager.h>

#include "MediaFixtures.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Korvel::App::CodecPolicyController;

class CodecPolicyTest : public testing::Test {
protected:
    void SetUp() override { restart(); }
    void TearDown() override {
        Korvel::App::Application::instance().SetSettingsManager(nullptr);
        Korvel::Core::SetDecoderPolicy(Korvel::Proc::PolicyDefault::CreateDecoderPolicy());
        Korvel::Core::SetEncoderPolicy(Korvel::Proc::PolicyDefault::CreateEncoderPolicy());
    }

    // A new settings store on the same file and the policies loaded again,
    // as the next start of the program does.
    void restart() {
        settings = std::make_shared<Korvel::App::SettingsManager>(dir.filePath(QStringLiteral("global.ini")));
        Korvel::App::Application::instance().SetSettingsManager(settings);
        CodecPolicy::load();
    }

    QTemporaryDir dir;
    std::shared_ptr<Korvel::App::SettingsManager> settings;
};

TEST_F(CodecPolicyTest, EmptySettingsLeaveTheBuiltInRules) {
    const auto decoders = Korvel::Core::GetDecoderPolicy();
    for (const char* codec : {"h264", "mpeg2video", "vc1", "wmv3"}) {
        EXPECT_TRUE(decoders->IsDisabled(codec, Korvel::Proc::ImplNames::CUDA)) << codec;
        EXPECT_FALSE(decoders->IsDisabled(codec, codec)) << "software decoding stays";
    }
    EXPECT_TRUE(decoders->IsDisabled("h264", "h264_cuvid"));
    EXPECT_FALSE(decoders->IsDisabled("hevc", Korvel::Proc::ImplNames::CUDA));
    const auto encoders = Korvel::Core::GetEncoderPolicy();
    EXPECT_TRUE(encoders->IsDisabled("h264", Korvel::Proc::ImplNames::CUDA));
    for (const char* nvenc : {"h264_nvenc", "NVENC"}) {
        EXPECT_FALSE(encoders->IsDisabled("h264", nvenc));
        EXPECT_FALSE(encoders->IsDisabled("hevc", nvenc));
    }
    for (const auto& policy : {Korvel::Core::GetMuxerPolicy(), Korvel::Core::GetParserPolicy()}) {
        ASSERT_TRUE(policy);
        EXPECT_FALSE(policy->IsDisabled("h264", Korvel::Proc::ImplNames::CUDA));
    }
    // Each call builds a policy of its own.
    EXPECT_NE(CodecPolicy::decoderPolicy(), CodecPolicy::decoderPolicy());
}

TEST_F(CodecPolicyTest, ASavedChoiceIsInForceAfterARestart) {
    Korvel::Core::GetEncoderPolicy()->SetDisabled("h264", Korvel::Proc::ImplNames::NVENC, true);
    Korvel::Core::GetDecoderPolicy()->SetDisabled("h264", Korvel::Proc::ImplNames::CUDA, false);
    CodecPolicyController::SaveToSettings(Korvel::Core::GetEncoderPolicy(), CodecPolicyController::PREFIX_ENCODER,
                                          settings, {{"h264", Korvel::Proc::ImplNames::NVENC}});
    CodecPolicyController::SaveToSettings(Korvel::Core::GetDecoderPolicy(), CodecPolicyController::PREFIX_DECODER,
                                          settings, {{"h264", Korvel::Proc::ImplNames::CUDA}});
    restart();
    EXPECT_TRUE(Korvel::Core::GetEncoderPolicy()->IsDisabled("h264", "h264_nvenc"));
    EXPECT_FALSE(Korvel::Core::GetEncoderPolicy()->IsDisabled("hevc", "hevc_nvenc"));
    EXPECT_FALSE(Korvel::Core::GetDecoderPolicy()->IsDisabled("h264", Korvel::Proc::ImplNames::CUDA))
        << "the saved choice wins over the built-in rule";
    EXPECT_TRUE(Korvel::Core::GetDecoderPolicy()->IsDisabled("vc1", Korvel::Proc::ImplNames::CUDA));
}

TEST_F(CodecPolicyTest, MalformedSavedChoicesAreSkipped) {
    settings->SetString(CodecPolicyController::PREFIX_ENCODER,
                        "h264/NVENC=1;;broken;/x=1;h264/=1;hevc/NVENC=2;hevc/NVENC=;vp8/libvpx=1");
    restart();
    const auto encoders = Korvel::Core::GetEncoderPolicy();
    EXPECT_TRUE(encoders->IsDisabled("h264", "NVENC"));
    EXPECT_TRUE(encoders->IsDisabled("vp8", "libvpx"));
    EXPECT_FALSE(encoders->IsDisabled("hevc", "NVENC"));
}

// Decodes the first frame of a VP8 clip; FFmpeg has two VP8 decoders.
void decodeVp8() {
    const std::string clip = Korvel::Test::MakeWithFfmpeg(
        "policy_vp8.webm", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=1", "-c:v", "libvpx"});
    const auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(clip));
    const auto video = Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(source->GetStream(0));
    ASSERT_TRUE(video->Read());
}

TEST_F(CodecPolicyTest, TheFirstDecoderThePolicyAllowsAndThatOpensWins) {
    const auto decoders = Korvel::Core::GetDecoderPolicy();
    decodeVp8();
    decoders->SetDisabled("vp8", "vp8", true);
    decodeVp8();  // libvpx
    decoders->SetDisabled("vp8", "libvpx", true);
    EXPECT_THROW(decodeVp8(), Korvel::Proc::ProcException) << "every decoder is disabled";
}

}  // namespace
