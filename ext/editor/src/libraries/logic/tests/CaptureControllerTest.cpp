#include <logic/Capture/Controller.h>

#include <interface/Capture/AudioView.h>
#include <interface/Capture/Messages.h>
#include <interface/Types/String.h>

#include <settings/Settings.h>
#include <sounddevices/AudioDeviceManager.h>

#include "WavFile.h"

#include <FakeInputBackend.h>
#include <SettingsSandbox.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

using Capture::Audio;
using CaptureTest::Wav;
using Korvel::AudIO::AudioDeviceManager;
using Korvel::AudIO::Test::FakeInputBackend;

constexpr int kBlock = FakeInputBackend::kBlockFrames;

// What the voice-over page does with its recording, and what it hears.
class Page : public Capture::AudioView,
             public PubSub::Publisher<Capture::AudioDeviceListRequest>,
             public PubSub::Subscriber<Capture::AudioDeviceListNotification> {
public:
    Page() : PubSub::Agent("Page") { subscribeAll(typeid(Audio).name()); }
    void add(Audio* audio) { doAdd(audio, false); }
    void remove(Audio* audio) { doRemove(audio); }
    void setState(const Audio* audio, int state) { change(audio)->state = state; }
    void setVolume(const Audio* audio, int volume) { change(audio)->volume = volume; }

    void captureStarted() override { events += "started "; }
    void captureStopped() override { events += "stopped "; }
    void captureErrored() override { events += "errored "; }
    void notify(const Capture::AudioDeviceListNotification& list) override {
        devices = list.devices;
        order = list.order;
    }

    std::string events;
    std::map<std::string, std::string> devices;
    std::deque<std::string> order;
};

class CaptureControllerTest : public ::testing::Test {
protected:
    CaptureControllerTest() {
        Settings::setAudioRecordPath(folder);
        backend->AddDevice({"mic", "Microphone"});
        AudioDeviceManager::Instance().SetBackend(backend);
        audio.deviceId = "mic";
        page.add(&audio);
    }
    ~CaptureControllerTest() override {
        if (added)
            page.remove(&audio);
    }

    // Runs the GUI loop until `done` or five seconds.
    template <class F>
    bool waitFor(F done) {
        return QTest::qWaitFor(done, 5000);
    }
    // Sleeps without running the GUI loop, so the controller's timer waits.
    static void sleepAway(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    QStringList recordings() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
    QString error() const { return audio.errorString ? QString(*audio.errorString) : QString("(none)"); }
    void remove() {
        page.remove(&audio);
        added = false;
    }

    SettingsSandbox sandbox;
    const QString folder = sandbox.makeFolder(QStringLiteral("Recorded Audio"));
    std::shared_ptr<FakeInputBackend> backend = std::make_shared<FakeInputBackend>();
    Capture::Controller controller;
    Page page;
    Audio audio;
    bool added = true;
};

// The page's start: Preparing through the count-down, then Recording; the
// file holds the tone for the recorded time, within one block.
TEST_F(CaptureControllerTest, RecordsTheToneForTheRecordedTime) {
    page.setState(&audio, Audio::Preparing);
    EXPECT_EQ(audio.state, Audio::Preparing);
    EXPECT_EQ(backend->OpenInputs(), 0) << "the count-down only checks the device";
    page.setState(&audio, Audio::Recording);
    ASSERT_EQ(audio.state, Audio::Recording) << error().toStdString();
    EXPECT_EQ(page.events, "started ");
    ASSERT_TRUE(audio.filePath);
    const QString path = *audio.filePath;
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("Rec-1-")) << path.toStdString();
    ASSERT_TRUE(waitFor([&] { return audio.duration >= 400; })) << "the timer publishes the elapsed time";
    EXPECT_NEAR(audio.peakValue, 0.5, 0.01) << "the timer publishes the input's level";

    page.setState(&audio, Audio::Idle);
    EXPECT_EQ(audio.state, Audio::Idle);
    EXPECT_EQ(page.events, "started stopped ");
    EXPECT_EQ(backend->OpenInputs(), 0);
    const Wav wav(path);
    ASSERT_TRUE(wav.valid) << "a finished WAV at " << path.toStdString();
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.channels, 2);
    const double expected = audio.duration * 44100.0 / 1000.0;
    EXPECT_NEAR(static_cast<double>(wav.frames()), expected, kBlock + 44.1)
        << "recorded " << audio.duration << " ms";
    for (long long i = 0; i < wav.frames(); ++i) {
        ASSERT_EQ(wav.samples[2 * i], FakeInputBackend::ToneAt(i, 44100)) << "frame " << i;
        ASSERT_EQ(wav.samples[2 * i + 1], FakeInputBackend::ToneAt(i, 44100)) << "frame " << i;
    }
    EXPECT_EQ(recordings(), QStringList{QFileInfo(path).fileName()}) << "nothing else is left in the folder";
}

TEST_F(CaptureControllerTest, NextRecordingTakesTheNextNumberAndQualityNineRecordsAsFive) {
    audio.quality = 9;
    page.setState(&audio, Audio::Recording);
    page.setState(&audio, Audio::Idle);
    page.setState(&audio, Audio::Recording);
    page.setState(&audio, Audio::Idle);
    ASSERT_EQ(recordings().size(), 2);
    EXPECT_TRUE(recordings()[0].startsWith("Rec-1-"));
    EXPECT_TRUE(recordings()[1].startsWith("Rec-2-"));
    const Wav wav(*audio.filePath);
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.channels, 2);
}

// However a recording ends, its file is finished or absent.
TEST_F(CaptureControllerTest, StoppedAtOnceLeavesAFinishedFile) {
    page.setState(&audio, Audio::Recording);
    const QString path = *audio.filePath;
    page.setState(&audio, Audio::Idle);
    EXPECT_EQ(audio.state, Audio::Idle);
    EXPECT_TRUE(error().isEmpty());
    const Wav wav(path);
    EXPECT_TRUE(wav.valid);
    EXPECT_LE(wav.frames(), 2 * kBlock);
}

TEST_F(CaptureControllerTest, RemovedWhileRecordingLeavesAFinishedFile) {
    page.setState(&audio, Audio::Recording);
    const QString path = *audio.filePath;
    while (backend->DeliveredFrames() < 4 * kBlock)
        sleepAway(5);
    remove();
    EXPECT_EQ(backend->OpenInputs(), 0) << "the input is released";
    EXPECT_EQ(page.events, "started stopped ");
    const Wav wav(path);
    ASSERT_TRUE(wav.valid) << "the file is finished, not cut off";
    EXPECT_GE(wav.frames(), 4 * kBlock);
    EXPECT_EQ(recordings().size(), 1);
}

TEST_F(CaptureControllerTest, AnInputFailingMidwayEndsInFailedWithNoFile) {
    backend->FailAfter(4 * kBlock);
    page.setState(&audio, Audio::Recording);
    ASSERT_EQ(audio.state, Audio::Recording);
    ASSERT_TRUE(waitFor([&] { return audio.state == Audio::Failed; }));
    EXPECT_EQ(page.events, "started stopped errored ");
    EXPECT_TRUE(error().startsWith("Error was encountered while saving captured audio. Details:\n"))
        << error().toStdString();
    EXPECT_EQ(backend->OpenInputs(), 0);
    EXPECT_TRUE(recordings().isEmpty()) << recordings().join(", ").toStdString();

    backend->FailAfter(-1);
    page.setState(&audio, Audio::Recording);
    EXPECT_EQ(audio.state, Audio::Recording) << "a failed recording starts again";
    EXPECT_TRUE(error().isEmpty());
}

// A request that clears the error text (a volume change) between the failure
// and the timer's next look does not keep the recording going.
TEST_F(CaptureControllerTest, AVolumeChangeDoesNotHideAFailure) {
    backend->FailAfter(2 * kBlock);
    page.setState(&audio, Audio::Recording);
    while (backend->OpenInputs() && backend->DeliveredFrames() < 2 * kBlock)
        sleepAway(5);
    sleepAway(300);
    page.setVolume(&audio, 50);
    EXPECT_FLOAT_EQ(AudioDeviceManager::Instance().GetInputMasterVolume("mic"), 0.5f);
    ASSERT_TRUE(waitFor([&] { return audio.state == Audio::Failed; }));
    EXPECT_FALSE(error().isEmpty());
    EXPECT_TRUE(recordings().isEmpty());
}

// A failure that the stop itself meets ends in Failed, not in Idle.
TEST_F(CaptureControllerTest, AFailureSeenAtTheStopEndsInFailed) {
    backend->FailAfter(kBlock);
    page.setState(&audio, Audio::Recording);
    while (backend->DeliveredFrames() < kBlock)
        sleepAway(5);
    sleepAway(300);
    page.setState(&audio, Audio::Idle);
    EXPECT_EQ(audio.state, Audio::Failed);
    EXPECT_EQ(page.events, "started stopped errored ");
    EXPECT_FALSE(error().isEmpty());
    EXPECT_TRUE(recordings().isEmpty());
}

TEST_F(CaptureControllerTest, StartFailuresEndInFailedWithTheirText) {
    const struct {
        const char* name;
        int from;
        int to;
        bool unplug;
        const char* text;
    } cases[] = {
        {"unplugged at the count-down", Audio::Idle, Audio::Preparing, true, "Can't find a device"},
        {"unplugged at the start", Audio::Preparing, Audio::Recording, true, "Can't find a device"},
        {"cannot open", Audio::Preparing, Audio::Recording, false,
         "Error was encountered while saving captured audio. Details:\n"},
    };
    for (const auto& c : cases) {
        page.setState(&audio, c.from);
        page.events.clear();
        if (c.unplug)
            backend->RemoveDevice("mic");
        else
            backend->FailToOpen(true);
        page.setState(&audio, c.to);
        EXPECT_EQ(audio.state, Audio::Failed) << c.name;
        EXPECT_EQ(page.events, "errored ") << c.name;
        EXPECT_TRUE(error().startsWith(c.text)) << c.name << ": " << error().toStdString();
        EXPECT_EQ(backend->OpenInputs(), 0) << c.name;
        EXPECT_TRUE(recordings().isEmpty()) << c.name;
        backend->AddDevice({"mic", "Microphone"});
        backend->FailToOpen(false);
        page.setState(&audio, Audio::Idle);
        EXPECT_TRUE(error().isEmpty()) << "the next request clears the text";
    }
}

TEST_F(CaptureControllerTest, VolumeAndLevelReachOneObjectPerDevice) {
    Audio second;
    second.deviceId = "mic";
    page.add(&second);
    AudioDeviceManager::Instance().SetInputMasterVolume("mic", 0.333f);
    const Audio* last = std::max<const Audio*>(&audio, &second);
    const Audio* first = std::min<const Audio*>(&audio, &second);
    ASSERT_TRUE(waitFor([&] { return last->volume == 33; }));
    EXPECT_EQ(first->volume, 100);
    page.remove(&second);
}

TEST_F(CaptureControllerTest, DeviceListLeavesOutGrabbersAndOffersFlaggedInputsLast) {
    backend->AddDevice({"usb", "USB microphone", false, 2});
    backend->AddDevice({"loop", "Screen sound", true, 0});
    backend->AddDevice({"line", "Line in", false, 0});
    PubSub::publish(Capture::AudioDeviceListRequest());
    EXPECT_EQ(page.devices, (std::map<std::string, std::string>{
                                {"mic", "Microphone"}, {"usb", "USB microphone"}, {"line", "Line in"}}));
    EXPECT_EQ(page.order, (std::deque<std::string>{"mic", "line", "usb"}));

    backend->RemoveDevice("mic");
    backend->RemoveDevice("usb");
    backend->RemoveDevice("line");
    PubSub::publish(Capture::AudioDeviceListRequest());
    EXPECT_TRUE(page.devices.empty());
    EXPECT_TRUE(page.order.empty());
}

TEST_F(CaptureControllerTest, ADeviceChangeAsksForANewListOnTheGuiThread) {
    backend->AddDevice({"line", "Line in"});
    std::thread([] { AudioDeviceManager::Instance().NotifyDeviceListChanged(); }).join();
    EXPECT_TRUE(page.devices.empty()) << "nothing is published on the reporting thread";
    ASSERT_TRUE(waitFor([&] { return page.devices.size() == 2; }));
}

}  // namespace
