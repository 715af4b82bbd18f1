// The acceleration page over the engine's real coder policies on machines
// whose accelerators the test decides: rows shown and enabled by what the
// machine has, boxes showing how far the policies allow an accelerator,
// and the policies changed, stored and installed only by store().
#include "dialogs/AccelerationSettingsWidget.h"

#include "DialogTestSupport.h"
#include "FaultyMachineBackend.h"

#include <engine/IPolicyEx.h>

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>

#include <memory>

namespace {

using namespace DialogTests;
using Korvel::Conf::AcceleratorType;

class AccelerationSettingsWidgetTest : public ::testing::Test {
protected:
    AccelerationSettingsWidgetTest() {
        backend = std::make_shared<FaultyMachineBackend>();
        AccelerationBackend::install(backend);
        encoders = Korvel::Proc::PolicyDefault::CreateEncoderPolicy();
        decoders = Korvel::Proc::PolicyDefault::CreateDecoderPolicy();
        Korvel::Core::SetEncoderPolicy(encoders);
        Korvel::Core::SetDecoderPolicy(decoders);
    }
    ~AccelerationSettingsWidgetTest() override { AccelerationBackend::install(nullptr); }

    // A shown page on a machine with these accelerators, all supported.
    std::unique_ptr<AccelerationSettingsWidget> page(std::set<AcceleratorType> present) {
        backend->available = present;
        if (backend->supported.empty())
            backend->supported = present;
        auto widget = std::make_unique<AccelerationSettingsWidget>();
        widget->show();
        return widget;
    }
    std::vector<std::string> disabledNow() const {
        return FaultyMachineBackend::disabledCoders(*Korvel::Core::GetDecoderPolicy(), *Korvel::Core::GetEncoderPolicy());
    }

    std::shared_ptr<FaultyMachineBackend> backend;
    boost::intrusive_ptr<Korvel::Proc::IPolicyEx> encoders;
    boost::intrusive_ptr<Korvel::Proc::IPolicyEx> decoders;
};

TEST_F(AccelerationSettingsWidgetTest, ShowsTheRowsOfThePresentAccelerators) {
    struct Row {
        std::set<AcceleratorType> present;
        bool intelHw, intelSw, nvenc, intelLink, nvencLink;
    };
    const Row rows[] = {
        {{}, false, false, false, false, false},
        {{Korvel::Conf::ACCELERATOR_INTEL_HW}, true, false, false, true, false},
        {{Korvel::Conf::ACCELERATOR_INTEL_SW}, false, true, false, true, false},
        {{Korvel::Conf::ACCELERATOR_NVENC}, false, false, true, false, true},
        {{Korvel::Conf::ACCELERATOR_NVENC, Korvel::Conf::ACCELERATOR_INTEL_HW, Korvel::Conf::ACCELERATOR_INTEL_SW},
         true, true, true, true, true},
    };
    for (const Row& row : rows) {
        backend->supported.clear();
        auto widget = page(row.present);
        const std::string name = std::to_string(row.present.size()) + " present";
        EXPECT_EQ(child<QCheckBox>(*widget, "useIntelMediaHW")->isVisible(), row.intelHw) << name;
        EXPECT_EQ(child<QLabel>(*widget, "labelIntelMediaHW")->isVisible(), row.intelHw) << name;
        EXPECT_EQ(child<QLabel>(*widget, "pictureIntelMediaHW")->isVisible(), row.intelHw) << name;
        EXPECT_EQ(child<QCheckBox>(*widget, "useIntelMediaSW")->isVisible(), row.intelSw) << name;
        EXPECT_EQ(child<QCheckBox>(*widget, "useNVENC")->isVisible(), row.nvenc) << name;
        EXPECT_EQ(child<QLabel>(*widget, "intelMediaLearnMore")->isVisible(), row.intelLink) << name;
        EXPECT_EQ(child<QLabel>(*widget, "nvencLearnMore")->isVisible(), row.nvencLink) << name;
        EXPECT_EQ(widget->available(), !row.present.empty()) << name;
    }
}

TEST_F(AccelerationSettingsWidgetTest, TheLinksLeadToTheVendorsPages) {
    auto widget = page({Korvel::Conf::ACCELERATOR_NVENC, Korvel::Conf::ACCELERATOR_INTEL_HW});
    EXPECT_EQ(child<QLabel>(*widget, "intelMediaLearnMore")->text(),
              QStringLiteral("<a href=\"https://example.com/INTELMEDIA_ENCODING_MORE_URL_settings\">Learn more</a>"));
    EXPECT_EQ(child<QLabel>(*widget, "nvencLearnMore")->text(),
              QStringLiteral("<a href=\"https://example.com/NVIDIA_ENCODING_MORE_URL_settings\">Learn more</a>"));
}

TEST_F(AccelerationSettingsWidgetTest, BoxesShowHowFarThePoliciesAllowAnAccelerator) {
    encoders->SetDisabled("h264", "h264_qsv", true);
    encoders->SetDisabled("h264", "h264_nvenc", true);
    encoders->SetDisabled("hevc", "hevc_nvenc", true);
    auto widget = page({Korvel::Conf::ACCELERATOR_NVENC, Korvel::Conf::ACCELERATOR_INTEL_HW,
                        Korvel::Conf::ACCELERATOR_INTEL_SW});
    EXPECT_EQ(child<QCheckBox>(*widget, "useIntelMediaHW")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(child<QCheckBox>(*widget, "useNVENC")->checkState(), Qt::Unchecked);
    EXPECT_EQ(child<QCheckBox>(*widget, "useIntelMediaSW")->checkState(), Qt::Checked)
        << "an accelerator without coders counts as allowed";
}

TEST_F(AccelerationSettingsWidgetTest, APartlyAllowedBoxGoesCheckedThenToggles) {
    encoders->SetDisabled("h264", "h264_qsv", true);
    auto widget = page({Korvel::Conf::ACCELERATOR_INTEL_HW});
    auto* box = child<QCheckBox>(*widget, "useIntelMediaHW");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Checked) << "two states from the first change on";
    EXPECT_EQ(disabledNow(), (std::vector<std::string>{"encoder h264 h264_qsv"})) << "nothing until stored";
    widget->store();
    EXPECT_TRUE(disabledNow().empty());
    ASSERT_EQ(backend->saved.size(), 1u);
    EXPECT_TRUE(backend->saved[0].empty());
}

TEST_F(AccelerationSettingsWidgetTest, AnUncheckedBoxClickedOnceTakesTheMiddleStateAndIsStoredAsOn) {
    for (const char* impl : {"h264_qsv", "hevc_qsv"}) {
        encoders->SetDisabled(impl == std::string("h264_qsv") ? "h264" : "hevc", impl, true);
        decoders->SetDisabled(impl == std::string("h264_qsv") ? "h264" : "hevc", impl, true);
    }
    auto widget = page({Korvel::Conf::ACCELERATOR_INTEL_HW});
    auto* box = child<QCheckBox>(*widget, "useIntelMediaHW");
    ASSERT_EQ(box->checkState(), Qt::Unchecked);
    // The label clicks its box.
    QTest::mouseClick(child<QLabel>(*widget, "labelIntelMediaHW"), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !box->isTristate(); })) << "the first change ends the middle state";
    EXPECT_EQ(box->checkState(), Qt::Checked);
    widget->store();
    EXPECT_TRUE(disabledNow().empty());
    EXPECT_EQ(Korvel::Core::GetEncoderPolicy(), encoders) << "the policies in force were changed and installed";
}

TEST_F(AccelerationSettingsWidgetTest, UntouchedPagesAndDisabledRowsStoreNothing) {
    backend->supported = {Korvel::Conf::ACCELERATOR_INTEL_HW};
    auto widget = page({Korvel::Conf::ACCELERATOR_NVENC, Korvel::Conf::ACCELERATOR_INTEL_HW});
    auto* nvenc = child<QCheckBox>(*widget, "useNVENC");
    EXPECT_TRUE(nvenc->isVisible());
    EXPECT_FALSE(nvenc->isEnabled()) << "present but not supported";
    EXPECT_EQ(nvenc->checkState(), Qt::Unchecked);
    QTest::mouseClick(nvenc, Qt::LeftButton);
    EXPECT_EQ(nvenc->checkState(), Qt::Unchecked);
    widget->store();
    EXPECT_TRUE(backend->saved.empty());
    EXPECT_TRUE(disabledNow().empty());
}

TEST_F(AccelerationSettingsWidgetTest, NvencWithAnOutdatedDriverIsShownDisabled) {
    backend->outdatedDriver = {Korvel::Conf::ACCELERATOR_NVENC};
    auto widget = page({Korvel::Conf::ACCELERATOR_NVENC});
    EXPECT_TRUE(child<QCheckBox>(*widget, "useNVENC")->isVisible());
    EXPECT_FALSE(child<QCheckBox>(*widget, "useNVENC")->isEnabled());
}

TEST_F(AccelerationSettingsWidgetTest, SwitchingOffDisablesEveryCoderOfTheAccelerator) {
    auto widget = page({Korvel::Conf::ACCELERATOR_INTEL_HW, Korvel::Conf::ACCELERATOR_NVENC});
    QTest::mouseClick(child<QCheckBox>(*widget, "useIntelMediaHW"), Qt::LeftButton);
    widget->store();
    const std::vector<std::string> off{"decoder h264 h264_qsv", "decoder hevc hevc_qsv", "encoder h264 h264_qsv",
                                       "encoder hevc hevc_qsv"};
    EXPECT_EQ(disabledNow(), off);
    ASSERT_EQ(backend->saved.size(), 1u);
    EXPECT_EQ(backend->saved[0], off);
    widget->store();
    EXPECT_EQ(backend->saved.size(), 1u) << "stored changes are not stored again";
}

}  // namespace
