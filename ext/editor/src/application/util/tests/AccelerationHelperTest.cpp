#include "util/AccelerationHelper.h"

#include <basekit/DyLib.h>
#include <engine/IPolicyEx.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace {

namespace Helper = Korvel::App::AccelerationHelper;
using Korvel::Conf::AcceleratorType;

const AcceleratorType allTypes[] = {Korvel::Conf::ACCELERATOR_NVENC, Korvel::Conf::ACCELERATOR_CUDA,
                                    Korvel::Conf::ACCELERATOR_INTEL_HW, Korvel::Conf::ACCELERATOR_INTEL_SW};

// A plug-ins folder of its own for each test, filled with modules that load
// or with files that are listed but do not load.
class PluginsFolder {
public:
    PluginsFolder() {
        std::filesystem::create_directories(path);
        Korvel::Core::SetLibraryPath(Korvel::Core::SYS_PATH_PLUGINS, Korvel::ioPath(path.string()));
    }
    ~PluginsFolder() {
        Korvel::Core::SetLibraryPath(Korvel::Core::SYS_PATH_PLUGINS, Korvel::ioPath());
        std::filesystem::remove_all(path);
    }
    void loadable(const std::string& name) const {
        std::filesystem::copy_file(KORVEL_TEST_MODULE, path / ("lib" + name + ".so"));
    }
    void broken(const std::string& name) const { std::ofstream(path / ("lib" + name + ".so")) << "not a module"; }

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("korvel-plugins-" + std::to_string(::getpid()));
};

struct AvailabilityCase {
    const char* what;
    std::vector<std::string> loadable;
    std::vector<std::string> broken;
    // Available: accelerator, decoder, encoder; per type 0 to 3.
    std::array<std::array<bool, 3>, 4> available;
};

TEST(AccelerationHelper, AvailableOnlyWhenThePluginIsListedAndLoads) {
    constexpr std::array<bool, 3> none{false, false, false};
    const AvailabilityCase cases[] = {
        {"no plug-ins", {}, {}, {none, none, none, none}},
        {"NVENC encoder", {"EncoderNVENC"}, {}, {{{true, false, true}, none, none, none}}},
        {"CUDA decoder only", {"DecoderCUDA"}, {}, {{none, {true, true, false}, none, none}}},
        {"broken Intel decoder, Intel encoder", {"EncoderIM"}, {"DecoderIM"},
         {{none, none, {true, false, true}, none}}},
        {"broken plug-ins", {}, {"EncoderNVENC", "DecoderCUDA", "EncoderCUDA"}, {none, none, none, none}},
        {"everything", {"EncoderNVENC", "DecoderCUDA", "EncoderCUDA", "DecoderIM", "EncoderIM"}, {},
         {{{true, false, true}, {true, true, true}, {true, true, true}, none}}},
        {"names are case-sensitive", {"encodernvenc"}, {}, {none, none, none, none}},
    };
    for (const AvailabilityCase& c : cases) {
        PluginsFolder folder;
        for (const std::string& name : c.loadable)
            folder.loadable(name);
        for (const std::string& name : c.broken)
            folder.broken(name);
        for (AcceleratorType type : allTypes) {
            const auto& expected = c.available[type];
            EXPECT_EQ(Helper::IsAcceleratorAvailable(type), expected[0]) << c.what << ", type " << type;
            EXPECT_EQ(Helper::IsAcceleratedDecoderAvailable(type), expected[1]) << c.what << ", type " << type;
            EXPECT_EQ(Helper::IsAcceleratedEncoderAvailable(type), expected[2]) << c.what << ", type " << type;
        }
    }
}

TEST(AccelerationHelper, SupportedWhenFFmpegHasTheAcceleratedCoder) {
    auto has = [](bool encoder, const char* name) {
        return (encoder ? avcodec_find_encoder_by_name(name) : avcodec_find_decoder_by_name(name)) != nullptr;
    };
    const std::map<AcceleratorType, std::pair<bool, bool>> expected = {
        {Korvel::Conf::ACCELERATOR_NVENC, {false, has(true, "h264_nvenc") || has(true, "hevc_nvenc")}},
        {Korvel::Conf::ACCELERATOR_CUDA, {has(false, "h264_cuvid"), false}},
        {Korvel::Conf::ACCELERATOR_INTEL_HW,
         {has(false, "h264_qsv") || has(false, "hevc_qsv"), has(true, "h264_qsv") || has(true, "hevc_qsv")}},
        {Korvel::Conf::ACCELERATOR_INTEL_SW, {false, false}},
    };
    for (const auto& [type, coders] : expected) {
        EXPECT_EQ(Helper::CheckAcceleratedDecoders(type), coders.first) << type;
        EXPECT_EQ(Helper::IsAcceleratedDecoderSupported(type), coders.first) << type;
        EXPECT_EQ(Helper::CheckAcceleratedEncoders(type), coders.second) << type;
        EXPECT_EQ(Helper::IsAcceleratedEncoderSupported(type), coders.second) << type;
        EXPECT_EQ(Helper::IsAcceleratorSupported(type), coders.first || coders.second) << type;
        EXPECT_FALSE(Helper::SupportCanBeImproved(type));
        EXPECT_FALSE(Helper::NeedsToUpdateDriver(type));
        EXPECT_FALSE(Helper::AccelerationNeedSetupElsewere(type));
    }
}

TEST(AccelerationHelper, EnabledStateCountsThePairsThePoliciesLeave) {
    using Korvel::Core::SelectionState;
    const auto intel = Korvel::Conf::ACCELERATOR_INTEL_HW;
    auto encoders = Korvel::Proc::PolicyDefault::CreateEncoderPolicy();
    auto decoders = Korvel::Proc::PolicyDefault::CreateDecoderPolicy();
    EXPECT_EQ(Helper::IsAcceleratorEnabled(intel, encoders, decoders), Korvel::Core::SELECTION_ALL);

    // Decoders are judged by the second policy only.
    encoders->SetDisabled("h264", "h264_qsv", true);
    EXPECT_EQ(Helper::IsAcceleratorEnabled(intel, decoders, encoders), Korvel::Core::SELECTION_PARTIAL);
    EXPECT_EQ(Helper::IsAcceleratorEnabled(intel, encoders, decoders), Korvel::Core::SELECTION_PARTIAL);

    for (const char* codec : {"h264", "hevc"}) {
        encoders->SetDisabled(codec, Korvel::Proc::ImplNames::QSV, true);
        decoders->SetDisabled(codec, Korvel::Proc::ImplNames::QSV, true);
    }
    EXPECT_EQ(Helper::IsAcceleratorEnabled(intel, encoders, decoders), Korvel::Core::SELECTION_NONE);
    // No codecs: nothing is disabled.
    EXPECT_EQ(Helper::IsAcceleratorEnabled(Korvel::Conf::ACCELERATOR_INTEL_SW, encoders, decoders),
              Korvel::Core::SELECTION_ALL);
    EXPECT_EQ(Helper::IsAcceleratorEnabled(Korvel::Conf::ACCELERATOR_NVENC, encoders, decoders),
              Korvel::Core::SELECTION_ALL);
}

}  // namespace
