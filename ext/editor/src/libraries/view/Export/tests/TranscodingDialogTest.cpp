// The "Saving" window over real exports: progress, cancel, a worded
// failure, and the fall-back when Intel's encoder fails, reached by making
// the engine's Intel H.264 encoder the first choice (it fails to open
// without the hardware).
#include "ExportTestSupport.h"
#include "ShakyClip.h"

#include <view/Export/TranscodingDialog.h>

#include <util/Export/IntelMedia.h>

#include <interface/PubSub/Subscriber.h>
#include <interface/State/ExportStateView.h>
#include <interface/Statistics/Messages.h>

#include <engine/AcceleratedCoders.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IPolicyEx.h>
#include <engine/ProcessingError.h>
#include <engine/TranscodingErrors.h>

#include <EventLoop.h>
#include <LauncherEntries.h>
#include <PrivateSessionBusEnvironment.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

using namespace ExportTests;

const TestSupport::PrivateSessionBusEnvironment& session = TestSupport::PrivateSessionBusEnvironment::add();
using Korvel::Conf::ACCELERATOR_INTEL_HW;
using Korvel::Conf::IFormatCodecVideo;

std::string intel() {
    return Korvel::Conf::GetAcceleratedEncoder(ACCELERATOR_INTEL_HW, IFormatCodecVideo::CODEC_ID_H264);
}

// The export dialog's part: owns the export state of the run.
class StateOwner : public State::ExportStateView<Timeline::Object> {
public:
    StateOwner() : PubSub::Agent("ExportDialog") { doAdd(&state, true); }
    ~StateOwner() override { doRemove(&state); }
    State::ExportState<Timeline::Object> state;
};

class IntelNotifications : public PubSub::Subscriber<Statistics::IntelMediaTemporaryDisabled> {
public:
    IntelNotifications() : PubSub::Agent("IntelNotifications") { subscribe(Statistics::globalObject()); }
    void notify(const Statistics::IntelMediaTemporaryDisabled&) override {
        ++count;
        if (onNotify)
            onNotify();
    }
    int count = 0;
    std::function<void()> onNotify;
};

bool intelEncoderDisabled() {
    return Korvel::Core::GetEncoderPolicy()->IsDisabled(IFormatCodecVideo::CODEC_ID_H264, intel());
}

class TranscodingDialogTest : public testing::Test {
protected:
    TranscodingDialogTest() { ExportTests::selectPreset(presets, "Video", "MP4 (H.264, AAC)"); }

    Export::Transcoder::Data job(const std::string& name) {
        path = resources.sandbox.makeFolder(QStringLiteral("out")).toStdString() + "/" + name;
        Export::Transcoder::Data data;
        data.composition = scene.composition;
        data.outputFile = QString::fromStdString(path);
        data.presetProvider = &presets;
        return data;
    }

    void writeEarlierFile() const {
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::WriteOnly);
        file.write("an earlier export");
    }

    // Runs `step` every 20 ms while the dialog runs modally.
    void whileRunning(const std::function<void()>& step) {
        auto* timer = new QTimer(&dialog);
        QObject::connect(timer, &QTimer::timeout, step);
        timer->start(20);
    }

    void clickCancel() {
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    }
    // Clicks Cancel once, at the first tick while running at which `due`
    // holds; the flag tells whether it has.
    const bool& cancelWhen(const std::function<bool()>& due) {
        whileRunning([this, due] {
            if (cancelled_ || !due())
                return;
            cancelled_ = true;
            clickCancel();
        });
        return cancelled_;
    }
    // The run was cancelled and left the earlier file as it was.
    void expectCancelled() {
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(owner.state.isFinished);
        EXPECT_TRUE(owner.state.isAborted);
        TestSupport::settle();
        EXPECT_EQ(Korvel::Test::ReadBytes(path), "an earlier export");
        EXPECT_TRUE(Korvel::Test::PartsBeside(path).empty());
    }

    QString labelText(const char* name) const {
        return dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    Resources resources;
    Scene scene;
    Export::PresetProvider presets;
    StateOwner owner;
    TranscodingDialog dialog{&owner.state};
    std::string path;

private:
    bool cancelled_ = false;
};

TEST_F(TranscodingDialogTest, ClampsTheProgressItShows) {
    dialog.setProgress(-5, -1);
    dialog.updateView();
    EXPECT_EQ(labelText("progress"), "0%");
    EXPECT_EQ(labelText("remaining"), "00:00");
    dialog.setProgress(150, 10);
    dialog.updateView();
    EXPECT_EQ(labelText("progress"), "100%");
    EXPECT_EQ(labelText("remaining"), "00:10");
}

TEST_F(TranscodingDialogTest, AdditionalInfoShowsOnlyWhenNotEmpty) {
    dialog.show();
    dialog.setAdditionalInfo(QStringLiteral("Uploading follows"));
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("additionalInfo"))->isVisible());
    dialog.setAdditionalInfo(QString());
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("additionalInfo"))->isVisible());
}

TEST_F(TranscodingDialogTest, ARefusedJobIsNeverShownAndEndsTheStateWithItsReason) {
    Export::Transcoder::Data refused = job("refused.mp4");
    refused.presetProvider = nullptr;
    dialog.start(refused);
    EXPECT_FALSE(dialog.succeeded());
    EXPECT_EQ(dialog.errorText(), "No export preset provided");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(owner.state.isStarted);
    EXPECT_TRUE(owner.state.isFinished);
    EXPECT_TRUE(owner.state.isFailed);
    EXPECT_FALSE(owner.state.isAborted);
    EXPECT_EQ(owner.state.errorMessage, "No export preset provided");
}

TEST_F(TranscodingDialogTest, RunsTheExportAndMirrorsItIntoTheExportState) {
    std::vector<double> mirrored;
    whileRunning([&] { mirrored.push_back(owner.state.progress); });
    dialog.start(job("saved.mp4"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.succeeded());
    EXPECT_TRUE(dialog.errorText().isEmpty());
    EXPECT_TRUE(owner.state.isStarted);
    EXPECT_TRUE(owner.state.isFinished);
    EXPECT_FALSE(owner.state.isFailed);
    EXPECT_FALSE(owner.state.isAborted);
    ASSERT_FALSE(mirrored.empty());
    EXPECT_TRUE(std::is_sorted(mirrored.begin(), mirrored.end()));
    EXPECT_EQ(decodeErrors(path), "");
    EXPECT_NEAR(StabilizationTests::probedDuration(path, ""), 7.0, 0.15);
}

TEST_F(TranscodingDialogTest, CancelLeavesTheEarlierFileAndAbortsTheState) {
    ExportTests::selectPreset(presets, "TV", "HD TV 720p (H.264, AAC)");
    const auto data = job("cancelled.mp4");
    writeEarlierFile();
    const bool& clicked = cancelWhen([&] { return labelText("progress") != "0%"; });
    dialog.start(data);
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(dialog.succeeded());
    expectCancelled();
}

// Cancel at the start, before any progress: the export never starts.
TEST_F(TranscodingDialogTest, CancelBeforeAnyProgressLeavesTheEarlierFile) {
    const auto data = job("at-once.mp4");
    writeEarlierFile();
    const bool& clicked = cancelWhen([] { return true; });
    dialog.start(data);
    ASSERT_TRUE(clicked);
    expectCancelled();
}

// Cancel once the file has replaced the earlier one, before the run's end
// reaches the window: too late, the export stands.
TEST_F(TranscodingDialogTest, CancelOnceTheFileIsInPlaceLetsTheExportStand) {
    const auto data = job("too-late.mp4");
    writeEarlierFile();
    bool watching = false;
    bool clicked = false;
    whileRunning([&] {
        auto* transcoder = dialog.findChild<Export::Transcoder*>();
        if (watching || !transcoder)
            return;
        watching = true;
        // Told 100 only once the file is in place; its end comes after.
        QObject::connect(transcoder, &Export::Transcoder::progressChanged, &dialog, [&](int percent, int) {
            if (percent < 100 || clicked)
                return;
            clicked = true;
            clickCancel();
        });
    });
    dialog.start(data);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "the result is shown";
    EXPECT_TRUE(dialog.succeeded());
    EXPECT_TRUE(owner.state.isFinished);
    EXPECT_FALSE(owner.state.isAborted);
    EXPECT_EQ(owner.state.progress, 1.0);
    TestSupport::settle();
    EXPECT_EQ(decodeErrors(path), "") << "the new export replaced the earlier file";
    EXPECT_TRUE(Korvel::Test::PartsBeside(path).empty());
}

TEST_F(TranscodingDialogTest, AFailureIsWordedAndRecorded) {
    resources.writePresets(R"({"presets": [{"id": "broken", "tags": ["Test"], "extension": "mp4",
        "container": "mp4", "video": {"codec": "h264", "params": {"profile": "no-such-profile"}},
        "audio": {"codec": "aac"}}]})");
    Export::PresetProvider broken;
    ASSERT_TRUE(ExportTests::selectPreset(broken, "Test", "broken"));
    auto data = job("failed.mp4");
    data.presetProvider = &broken;
    dialog.start(data);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.succeeded());
    EXPECT_FALSE(dialog.errorText().isEmpty());
    EXPECT_TRUE(owner.state.isFinished);
    EXPECT_TRUE(owner.state.isFailed);
    EXPECT_NE(owner.state.errorMessage.find("libx264"), std::string::npos) << owner.state.errorMessage;
    EXPECT_NE(dialog.errorText().toStdString(), owner.state.errorMessage) << "the user sees the worded text";
}

// An error without a wording of its own names the support address, and
// leaves the sentence out when none is configured.
TEST_F(TranscodingDialogTest, AnUnwordedErrorNamesSupportOnlyWithAnAddress) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("mailto:help@example.org"),
         "An unknown error has occurred while exporting the file.\nYou can contact support for help at "
         "<a href='mailto:help@example.org'>help@example.org</a>"},
        {QString(), "An unknown error has occurred while exporting the file."}};
    for (const auto& [address, expected] : cases) {
        resources.sandbox.customize(QStringLiteral("SupportEmail"), address);
        dialog.handleError(Korvel::Proc::ProcessingError(Korvel::Proc::TE_STABILIZED_PATH_UNUSABLE, "no path"));
        EXPECT_FALSE(dialog.succeeded());
        EXPECT_EQ(dialog.errorText(), expected) << address.toStdString();
    }
}

// The run on the application's icon, as the desktop's launcher hears it:
// shown at once, rising with the export, taken off when it is done; a
// failure asks for attention.
TEST_F(TranscodingDialogTest, TheRunShowsOnTheLaunchersIcon) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "succeeding");
        TestSupport::LauncherEntries launcher(session.bus->address());
        resources.writePresets(R"({"presets": [{"id": "broken", "tags": ["Test"], "extension": "mp4",
            "container": "mp4", "video": {"codec": "h264", "params": {"profile": "no-such-profile"}},
            "audio": {"codec": "aac"}}]})");
        Export::PresetProvider broken;
        ASSERT_TRUE(ExportTests::selectPreset(broken, "Test", "broken"));
        auto data = job(fails ? "failed.mp4" : "shown.mp4");
        if (fails)
            data.presetProvider = &broken;
        {
            TranscodingDialog run(&owner.state);
            run.start(data);
            ASSERT_EQ(run.succeeded(), !fails);
            ASSERT_TRUE(launcher.heard(2));
            TestSupport::settle();
        }
        // However many progress updates a loaded machine sends first.
        ASSERT_TRUE(launcher.heardTakenOff());
        TestSupport::settle();
        const auto& updates = launcher.updates;
        EXPECT_TRUE(updates.front().visible()) << "shown as the run starts";
        EXPECT_EQ(updates.front().progress(), 0.0);
        std::vector<double> shown;
        for (const auto& update : updates)
            if (update.visible())
                shown.push_back(update.progress());
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        if (!fails) {
            EXPECT_EQ(shown.back(), 1.0);
        }
        const auto ended = std::find_if(updates.begin(), updates.end(), [](const auto& u) { return !u.visible(); });
        ASSERT_NE(ended, updates.end());
        EXPECT_EQ(ended->urgent(), fails) << "a failure asks for attention";
        EXPECT_FALSE(updates.back().visible()) << "taken off at the end";
        EXPECT_FALSE(updates.back().urgent());
        EXPECT_TRUE(std::all_of(ended, updates.end(), [](const auto& u) { return !u.visible(); }));
    }
}

// The Intel encoder as the first choice for H.264, as its plug-in makes it.
class IntelFallbackTest : public TranscodingDialogTest {
protected:
    IntelFallbackTest() {
        Korvel::Proc::RegisterAcceleratedEncoder(IFormatCodecVideo::CODEC_ID_H264, intel(), true);
    }
    ~IntelFallbackTest() override {
        Korvel::Proc::RegisterAcceleratedEncoder(IFormatCodecVideo::CODEC_ID_H264, intel(), false);
    }

    IntelNotifications notifications;
};

TEST_F(IntelFallbackTest, RestartsWithoutAccelerationUntilTheDialogGoes) {
    bool disabledWhileRunning = false;
    whileRunning([&] { disabledWhileRunning = disabledWhileRunning || intelEncoderDisabled(); });
    {
        TranscodingDialog fallback(&owner.state);
        fallback.start(job("intel.mp4"));
        EXPECT_TRUE(fallback.succeeded()) << fallback.errorText().toStdString();
        EXPECT_EQ(fallback.result(), QDialog::Accepted);
        EXPECT_EQ(fallback.findChild<QLabel*>(QStringLiteral("additionalInfo"))->text(),
                  "Intel hardware acceleration had to be disabled");
        EXPECT_TRUE(intelEncoderDisabled()) << "off for the dialog's life";
    }
    EXPECT_TRUE(disabledWhileRunning);
    EXPECT_EQ(notifications.count, 1);
    EXPECT_FALSE(intelEncoderDisabled()) << "on again when the dialog goes";
    EXPECT_EQ(decodeErrors(path), "");
    EXPECT_EQ(StabilizationTests::probed(path, "v:0", "codec_name"), "h264");
    EXPECT_FALSE(owner.state.isFailed);
}

// Something switches the acceleration on again behind the dialog: the
// second failure of the Intel encoder ends the export as a failure.
TEST_F(IntelFallbackTest, ASecondIntelFailureIsAnErrorNotARestart) {
    notifications.onNotify = [] { QTimer::singleShot(0, [] { Export::enableIntelMedia(true); }); };
    const auto data = job("intel-twice.mp4");
    writeEarlierFile();
    {
        TranscodingDialog fallback(&owner.state);
        fallback.start(data);
        EXPECT_FALSE(fallback.succeeded());
        EXPECT_FALSE(fallback.errorText().isEmpty());
    }
    EXPECT_EQ(notifications.count, 1) << "one switch-off only";
    EXPECT_TRUE(owner.state.isFailed);
    EXPECT_FALSE(intelEncoderDisabled());
    EXPECT_EQ(Korvel::Test::ReadBytes(path), "an earlier export");
}

}  // namespace
