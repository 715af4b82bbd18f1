#include "CardFixtures.h"

#include <camcardsource/CaptureSession.h>

#include <MediaFixtures.h>

#include <boost/exception/exception.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Korvel::CaptuRE;
using namespace Korvel::CaptuRE::AVCHD;
using Korvel::Proc::IStreamAudio;
using Korvel::Proc::IStreamVideo;

// Another plug-in's device and settings.
struct OtherSettings : ICaptureSettings {
    std::string GetDisplayName() const override { return "other"; }
    int GetSupportedCaptureType() const override { return 1; }
};
struct OtherDevice : ICaptureDevice {
    std::string GetDisplayName() const override { return "other"; }
    std::string GetID() const override { return "other"; }
    int GetSupportedCaptureType() const override { return 1; }
    SettingsList GetAvailableSettings(int) const override { return {settings}; }
    std::string GetImplName() const override { return "OTHER"; }
    boost::intrusive_ptr<ICaptureSettings> settings = new OtherSettings;
};

struct Recorder : ICaptureSessionObserver {
    void streamsReady(const ICaptureSessionObservable* from, const boost::intrusive_ptr<IStreamProvider<IStreamAudio>>& a,
                      const boost::intrusive_ptr<IStreamProvider<IStreamVideo>>& v) override {
        session = from;
        ++ready;
        audio = a;
        video = v;
    }
    void errorOccurred(const ICaptureSessionObservable* from, ErrorType error) override {
        session = from;
        errors.push_back(error);
    }
    void sessionStopped(const ICaptureSessionObservable* from) override {
        session = from;
        ++stopped;
    }
    const ICaptureSessionObservable* session = nullptr;
    int ready = 0;
    int stopped = 0;
    std::vector<ErrorType> errors;
    boost::intrusive_ptr<IStreamProvider<IStreamAudio>> audio;
    boost::intrusive_ptr<IStreamProvider<IStreamVideo>> video;
};

class CaptureSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        CamCardTest::MakeCard(card.path());
        device = CaptureDevice::Create(USBDevice("CAM", card.path(), "", "", "", "", "CAM", card.path()), true);
        ASSERT_NE(device, nullptr);
        ASSERT_FALSE(device->GetAvailableSettings(1).empty());
    }
    boost::intrusive_ptr<ICaptureSettings> recording() { return device->GetAvailableSettings(1).front(); }

    CamCardTest::TempFolder card;
    boost::intrusive_ptr<ICaptureDevice> device;
};

TEST_F(CaptureSessionTest, TheFirstUnitOfThisPluginsTypesIsTaken) {
    const boost::intrusive_ptr<ICaptureDevice> other = new OtherDevice;
    const std::vector<FrameworkUnit> units{FrameworkUnit(other, other->GetAvailableSettings(1).front()),
                                           FrameworkUnit(device, nullptr), FrameworkUnit(device, recording())};
    const auto selected = Find<AVCHDUnit>()(units, 1);
    EXPECT_EQ(selected.device.get(), device.get());
    EXPECT_EQ(static_cast<ICaptureSettings*>(selected.settings.get()), recording().get());
    EXPECT_EQ(Find<AVCHDUnit>()(units, 2).device, nullptr);
    EXPECT_EQ(Find<AVCHDUnit>()(std::vector<FrameworkUnit>{units[0]}, 1).settings, nullptr);
}

TEST_F(CaptureSessionTest, SettingsOfAnotherDeviceAreRejected) {
    CamCardTest::TempFolder secondCard;
    CamCardTest::MakeCard(secondCard.path());
    const auto second = CaptureDevice::Create(USBDevice("B", secondCard.path(), "", "", "", "", "B", secondCard.path()), true);
    // Filled field by field: the framework's own unit would refuse the pair.
    FrameworkUnit mismatched;
    mismatched.device = device;
    mismatched.settings = second->GetAvailableSettings(1).front();
    const std::vector<FrameworkUnit> units{mismatched};
    try {
        CaptureSession::Create(units);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Incompatible device and settings\n", 0), 0u) << e.what();
        EXPECT_NE(dynamic_cast<const boost::exception*>(&e), nullptr);
    }
}

TEST_F(CaptureSessionTest, ASessionWithoutUnitReportsTheMissingDevice) {
    Recorder recorder;
    {
        const auto session = CaptureSession::Create({});
        session->run(&recorder);
        EXPECT_EQ(recorder.errors, std::vector<ICaptureSessionObserver::ErrorType>{ICaptureSessionObserver::ERROR_NO_DEVICE});
        EXPECT_EQ(recorder.ready, 0);
        EXPECT_EQ(session->GetImplName(), "AVCHD");
    }
    EXPECT_EQ(recorder.stopped, 1);
}

TEST_F(CaptureSessionTest, RunningHandsOutBothStreamsOnce) {
    Recorder recorder;
    const auto session = CaptureSession::Create({FrameworkUnit(device, recording())});
    session->run(&recorder);
    EXPECT_EQ(recorder.ready, 1);
    EXPECT_TRUE(recorder.errors.empty());
    EXPECT_EQ(recorder.session, static_cast<const ICaptureSessionObservable*>(session.get()));
    ASSERT_NE(recorder.audio, nullptr);
    ASSERT_NE(recorder.video, nullptr);
    const auto video = recorder.video->GetStream("capture", nullptr);
    EXPECT_EQ(recorder.video->GetStream("other", nullptr), video);
    ASSERT_NE(video->Read(), nullptr);
    session->shutdown();
    EXPECT_TRUE(video->IsTerminated());
    EXPECT_TRUE(recorder.audio->GetStream("", nullptr)->IsTerminated());
}

TEST_F(CaptureSessionTest, AnUnreadableRecordingReportsNoStreams) {
    // The recording is replaced by text after the device listed it.
    const auto settings = recording();
    const std::string path = dynamic_cast<CaptureSettings&>(*settings).GetFilePath().string();
    CamCardTest::WriteFile(path, std::string(4000, 'x'));
    Recorder recorder;
    const auto session = CaptureSession::Create({FrameworkUnit(device, settings)});
    session->run(&recorder);
    EXPECT_EQ(recorder.ready, 0);
    EXPECT_TRUE(recorder.errors.empty());
}

struct StopCase {
    const char* name;
    int shutdowns;
};

class StopReport : public CaptureSessionTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopReport, TheStopIsReportedOnce) {
    Recorder recorder;
    auto session = CaptureSession::Create({FrameworkUnit(device, recording())});
    session->run(&recorder);
    for (int i = 0; i < GetParam().shutdowns; ++i)
        session->shutdown();
    EXPECT_EQ(recorder.stopped, GetParam().shutdowns ? 1 : 0);
    session = nullptr;
    EXPECT_EQ(recorder.stopped, 1);
}

INSTANTIATE_TEST_SUITE_P(Shutdowns, StopReport,
                         ::testing::Values(StopCase{"released_only", 0}, StopCase{"shut_down", 1},
                                           StopCase{"shut_down_twice", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
