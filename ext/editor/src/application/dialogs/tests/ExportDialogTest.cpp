// The export dialog as the user works it: each refused input keeps the
// dialog open with its message, names that would leave the chosen folder
// are refused, an existing file is kept unless the user agrees, the figures
// follow the tab, the preset and the quality, and Export writes a playable
// file (or, cancelled, leaves the folder as it was).
#include "ExportDialogFixture.h"
#include "ModalAnswer.h"
#include "ShakyClip.h"

#include <dialogs/ProjectSettingsDialog.h>

#include <settings/Settings.h>
#include <view/Export/TranscodingDialog.h>

#include <interface/State/ExportStateView.h>

#include <engine/ChannelLayout.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <ostream>
#include <string>
#include <vector>

namespace ExportDialogTests {
namespace {

const QString MP4 = QStringLiteral("MP4 (H.264, AAC)");

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the next message boxes by their standard button, noting each
// box's text; a box without an answer left is noted and rejected.
class Questions : public QObject {
public:
    explicit Questions(std::vector<QMessageBox::StandardButton> answers) : answers_(std::move(answers)) {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == handled_)
                return;
            handled_ = box;
            asked << box->text();
            if (answers_.empty()) {
                box->reject();
                return;
            }
            QAbstractButton* button = box->button(answers_.front());
            answers_.erase(answers_.begin());
            ASSERT_NE(button, nullptr);
            button->click();
        });
        timer_.start();
    }

    QStringList asked;

private:
    std::vector<QMessageBox::StandardButton> answers_;
    QTimer timer_;
    QPointer<QMessageBox> handled_;
};

// The export states that are published, as they were when added.
class ExportStates : public State::ExportStateView<Timeline::Object> {
public:
    ExportStates() : PubSub::Agent("ExportStates") { Message::View<State::ExportState<Timeline::Object>>::observeAll(); }
    void exportStateAdded(const State::ExportState<Timeline::Object>* state) override { added.push_back(*state); }
    void exportStateRemoved(const State::ExportState<Timeline::Object>*) override { ++removed; }

    std::vector<State::ExportState<Timeline::Object>> added;
    int removed = 0;
};

using ExportDialogTest = ExportDialogFixture;

// One refused input: the name and folder typed, what else the project or
// the presets lack, and the message.
struct CheckRow {
    const char* id;
    QString name;
    // "out": the output folder; "blocked": a folder below a file; else
    // typed as it stands.
    const char* folder;
    const char* setup;
    QString message;
};

class CheckTest : public ExportDialogFixture, public testing::WithParamInterface<CheckRow> {};

TEST_P(CheckTest, ARefusedInputIsToldAndTheDialogStaysOpen) {
    const CheckRow& row = GetParam();
    const std::string setup = row.setup;
    if (setup == "noPresets")
        resources.writePresets(R"({"presets": []})");
    if (setup == "arrayPresets")
        resources.writePresets(R"json([{"id": "MP4 (H.264, AAC)", "tags": ["Video"]}])json");
    if (setup == "noAudioClip")
        timeline.clips.erase(&audioClip);
    QString typedFolder;
    if (row.folder == std::string("out"))
        typedFolder = folder;
    else if (row.folder == std::string("blocked"))
        typedFolder = resources.sandbox.makeFile(QStringLiteral("plain")) + QStringLiteral("/sub");
    else
        typedFolder = QString::fromUtf8(row.folder);
    dialog();
    if (setup == "noAudioClip") {
        ASSERT_TRUE(choose("saveOnlyAudioButton", QStringLiteral("MP3")));
    }
    fillIn(row.name, typedFolder);
    exportNow();

    EXPECT_TRUE(dialog().isVisible());
    EXPECT_TRUE(results.isEmpty());
    const QString shown = text("error");
    EXPECT_TRUE(shown.contains(row.message.toHtmlEscaped())) << shown.toStdString();
    EXPECT_EQ(child<QFrame>("errorFrame")->property("styleHint").toString(), "hasError");
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << "nothing is written into the folder";
    EXPECT_TRUE(QDir(QFileInfo(folder).path()).entryList({QStringLiteral("*.mp*")}, QDir::Files).isEmpty())
        << "nor beside it";
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("x")))) << "nor where the program runs";
}

const QString nameEmpty = QStringLiteral("Output name can not be empty");
const QString badName = QStringLiteral("Incorrect symbols in filename");

INSTANTIATE_TEST_SUITE_P(
    Checks, CheckTest,
    testing::Values(
        CheckRow{"emptyName", QString(), "out", "", nameEmpty},
        CheckRow{"emptyNameAndFolder", QString(), "", "", nameEmpty},
        CheckRow{"emptyFolder", QStringLiteral("clip"), "", "", QStringLiteral("Output path can not be empty")},
        CheckRow{"folderNotMade", QStringLiteral("clip"), "blocked", "", QStringLiteral("Can not create directory")},
        CheckRow{"noPreset", QStringLiteral("clip"), "out", "noPresets", QStringLiteral("No preset selected")},
        CheckRow{"presetFileNotAnObject", QStringLiteral("clip"), "out", "arrayPresets",
                 QStringLiteral("No preset selected")},
        CheckRow{"parentFolder", QStringLiteral("../clip"), "out", "", badName},
        CheckRow{"subFolder", QStringLiteral("sub/clip"), "out", "", badName},
        CheckRow{"absolute", QStringLiteral("/tmp/clip"), "out", "", badName},
        CheckRow{"backslash", QStringLiteral("..\\clip"), "out", "", badName},
        CheckRow{"dot", QStringLiteral("."), "out", "", badName},
        CheckRow{"dotDot", QStringLiteral(".."), "out", "", badName},
        CheckRow{"badNameWithoutFolder", QStringLiteral("../clip"), "", "", badName},
        CheckRow{"relativeFolder", QStringLiteral("clip"), "x", "", QStringLiteral("Not a full path")},
        CheckRow{"parentRelativeFolder", QStringLiteral("clip"), "../x", "", QStringLiteral("Not a full path")},
        CheckRow{"audioPresetWithoutSound", QStringLiteral("clip"), "out", "noAudioClip",
                 QStringLiteral("Cannot export project without audio to the audio only format")}),
    [](const testing::TestParamInfo<CheckRow>& info) { return info.param.id; });

TEST_F(ExportDialogTest, ChangingThePresetClearsTheMessage) {
    fillIn(QString(), folder);
    exportNow();
    ASSERT_FALSE(text("error").isEmpty());
    ASSERT_TRUE(choose("saveAsVideoButton", QStringLiteral("MKV (H.264, AAC)")));
    EXPECT_TRUE(text("error").isEmpty());
    EXPECT_EQ(child<QFrame>("errorFrame")->property("styleHint").toString(), "noError");
}

TEST_F(ExportDialogTest, TabsPresetsAndQualityRefreshTheFigures) {
    // 2 s at the H.264 floor of 500 kbit/s times the quality, with the
    // preset's AAC at 192 kbit/s.
    ASSERT_TRUE(choose("saveAsVideoButton", MP4));
    EXPECT_EQ(text("labelEstimatedSizeValue"), "173 KB");
    EXPECT_EQ(text("labelDurationValue"), "00:02");
    EXPECT_EQ(text("labelResolution"), "Resolution:");
    EXPECT_EQ(text("labelSettingsValue"), "160x120");
    click(child<QRadioButton>("qualityBest"));
    EXPECT_EQ(text("labelEstimatedSizeValue"), "1 MB");
    click(child<QRadioButton>("qualityBetter"));
    EXPECT_EQ(text("labelEstimatedSizeValue"), "673 KB");

    ASSERT_TRUE(choose("saveOnlyAudioButton", QStringLiteral("MP3")));
    EXPECT_TRUE(child<QToolButton>("saveOnlyAudioButton")->isChecked());
    EXPECT_FALSE(child<QToolButton>("saveAsVideoButton")->isChecked());
    EXPECT_FALSE(child<QWidget>("qualityWidget")->isVisible()) << "no quality for sound alone";
    EXPECT_EQ(text("labelResolution"), "Audio quality:");
    EXPECT_EQ(text("labelEstimatedSizeValue"), "48 KB") << "the preset's 192 kbit/s";
    EXPECT_EQ(text("labelSettingsValue"), "192 kbps 44.1 kHz stereo");
    ASSERT_TRUE(choose("saveOnlyAudioButton", QStringLiteral("WAV (PCM)")));
    EXPECT_EQ(text("labelEstimatedSizeValue"), "352.8 KB") << "44100 samples of 2 x 16 bits a second";
    ASSERT_TRUE(choose("saveOnlyAudioButton", QStringLiteral("FLAC")));
    EXPECT_EQ(text("labelEstimatedSizeValue"), "176.4 KB - 352.8 KB") << "at most the samples";

    ASSERT_TRUE(choose("saveForTVsButton", QStringLiteral("HD TV 720p (H.264, AAC)")));
    EXPECT_TRUE(child<QWidget>("qualityWidget")->isVisible());
    EXPECT_EQ(text("labelSettingsValue"), "1280x720");
    EXPECT_EQ(text("labelResolution"), "Resolution:");
    EXPECT_NE(text("labelEstimatedSizeValue"), "673 KB") << "the frame of the preset counts";
}

TEST_F(ExportDialogTest, OpenTabChecksTheTabsButtonAndIgnoresUnknownTabs) {
    struct Row {
        int tab;
        const char* button;
    };
    const Row rows[] = {{3, "saveForTVsButton"}, {4, "saveForMobileDevicesButton"}, {0, "saveForMobileDevicesButton"},
                        {9, "saveForMobileDevicesButton"}, {2, "saveOnlyAudioButton"}, {5, "uploadOnlineButton"},
                        {1, "saveAsVideoButton"}};
    for (const Row& row : rows) {
        dialog().openTab(static_cast<Export::ExportTab>(row.tab));
        EXPECT_TRUE(child<QToolButton>(row.button)->isChecked()) << row.tab;
    }
}

TEST_F(ExportDialogTest, AStoredGroupThePresetsNoLongerHaveFallsBackToTheFirstTab) {
    Settings::setLastUsedPresetGroup("Gone");
    Settings::setLastUsedPresetId("MP3");
    EXPECT_TRUE(child<QToolButton>("saveAsVideoButton")->isChecked());
    const QModelIndex current = child<QListView>("presetList")->currentIndex();
    EXPECT_EQ(current.data().toString(), MP4) << "the first tab's default";
}

TEST_F(ExportDialogTest, TheNameIsKeptWhileShown) {
    dialog().setProjectName(QStringLiteral("Later"));
    EXPECT_NE(child<QLineEdit>("titleLineEdit")->text(), "Later");
    dialog().hide();
    dialog().setProjectName(QStringLiteral("Later"));
    EXPECT_EQ(child<QLineEdit>("titleLineEdit")->text(), "Later");
}

TEST_F(ExportDialogTest, RefusingToOverwriteKeepsTheFileAndFocusesTheName) {
    writeFile(output(QStringLiteral("clip.mp4")), "an earlier export");
    ASSERT_TRUE(choose("saveAsVideoButton", MP4));
    fillIn(QStringLiteral("clip"), folder);
    Questions questions({QMessageBox::No});
    exportNow();
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_TRUE(questions.asked.front().contains(QStringLiteral("clip.mp4"))) << questions.asked.front().toStdString();
    EXPECT_EQ(readFile(output(QStringLiteral("clip.mp4"))), "an earlier export");
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().focusWidget(), child<QLineEdit>("titleLineEdit"));
    EXPECT_TRUE(results.isEmpty());
}

TEST_F(ExportDialogTest, ExportWritesAPlayableFileReportsItAndCloses) {
    writeFile(output(QStringLiteral("clip.mp4")), "an earlier export");
    ExportStates states;
    ASSERT_TRUE(choose("saveAsVideoButton", MP4));
    fillIn(QStringLiteral("clip"), folder);
    Questions questions({QMessageBox::Yes});
    exportNow();

    EXPECT_EQ(questions.asked.size(), 1);
    EXPECT_EQ(results, QStringList{QStringLiteral("Success")});
    EXPECT_FALSE(dialog().isVisible());
    const std::string path = output(QStringLiteral("clip.mp4")).toStdString();
    EXPECT_EQ(ExportTests::decodeErrors(path), "");
    EXPECT_NEAR(StabilizationTests::probedDuration(path, ""), 7.0, 0.15) << "2 s and the outro";
    ASSERT_EQ(states.added.size(), 1u);
    const auto& state = states.added.front();
    EXPECT_EQ(state.target, &timeline);
    EXPECT_EQ(state.presetId, MP4.toStdString());
    EXPECT_EQ(state.outputFile, path);
    EXPECT_EQ(state.estimatedSize, 173000);
    EXPECT_EQ(state.outputVideo.width, ExportTests::WIDTH);
    EXPECT_EQ(states.removed, 1) << "the state lives for the run";
    EXPECT_EQ(Settings::lastTarget(), folder) << "the folder is remembered";
    EXPECT_EQ(Settings::lastUsedPresetId(), MP4.toStdString());
}

TEST_F(ExportDialogTest, CancelLeavesTheDestinationAsItWasAndKeepsTheDialogOpen) {
    writeFile(output(QStringLiteral("clip.mp4")), "an earlier export");
    ASSERT_TRUE(choose("saveForTVsButton", QStringLiteral("HD TV 720p (H.264, AAC)")));
    fillIn(QStringLiteral("clip"), folder);
    Questions questions({QMessageBox::Yes});
    bool cancelled = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* saving = qobject_cast<TranscodingDialog*>(QApplication::activeModalWidget());
        if (cancelled || !saving || saving->findChild<QLabel*>(QStringLiteral("progress"))->text() == "0%")
            return;
        cancelled = true;
        QTest::mouseClick(saving->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    watch.start(20);
    exportNow();
    watch.stop();

    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(results.isEmpty()) << "no result after a cancel";
    EXPECT_TRUE(dialog().isVisible());
    TestSupport::settle();
    EXPECT_EQ(readFile(output(QStringLiteral("clip.mp4"))), "an earlier export");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("clip.mp4")});
}

TEST_F(ExportDialogTest, AFailedExportIsReportedAndTheDialogStaysOpen) {
    resources.writePresets(R"({"presets": [{"id": "broken", "tags": ["Video"], "extension": "mp4",
        "container": "mp4", "video": {"codec": "h264", "params": {"profile": "no-such-profile"}},
        "audio": {"codec": "aac"}}]})");
    ASSERT_TRUE(choose("saveAsVideoButton", QStringLiteral("broken")));
    fillIn(QStringLiteral("clip"), folder);
    exportNow();
    EXPECT_EQ(results, QStringList{QStringLiteral("Failure")});
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_FALSE(QFileInfo::exists(output(QStringLiteral("clip.mp4"))));
}

// A 5.1 project written by a preset: the channels that the dialog's words
// give (its project settings, and the audio line of a sound-only preset)
// are the channels of the file.
struct SurroundRow {
    const char* id;
    const char* tab;
    const char* preset;
    const char* extension;
    // The layout written, as ffprobe names it, and its channels.
    const char* layout;
    int channels;
    // The end of the dialog's audio line; none for a video preset.
    const char* line;
};

void PrintTo(const SurroundRow& row, std::ostream* out) { *out << row.id; }

class SurroundTest : public ExportDialogFixture, public testing::WithParamInterface<SurroundRow> {};

TEST_P(SurroundTest, TheFileHasTheChannelsTheDialogShows) {
    const SurroundRow& row = GetParam();
    timeline.channelLayout = Korvel::Conf::CL_5POINT1_BACK;
    scene.composer.channels(scene.composition, Korvel::Conf::CL_5POINT1_BACK);
    ASSERT_TRUE(choose(row.tab, QString::fromLatin1(row.preset)));
    QString channels;
    whenModal<ProjectSettingsDialog>([&channels](ProjectSettingsDialog& settings) {
        channels = settings.findChild<QComboBox*>(QStringLiteral("channels"))->currentText();
        settings.reject();
    });
    click(child<QPushButton>("settingsButton"));
    EXPECT_EQ(channels, "5.1") << "the project's channels";
    if (row.line) {
        EXPECT_TRUE(text("labelSettingsValue").endsWith(QLatin1String(row.line))) << text("labelSettingsValue").toStdString();
    }
    fillIn(QStringLiteral("surround"), folder);
    exportNow();

    ASSERT_EQ(results, QStringList{QStringLiteral("Success")});
    const std::string path = output(QStringLiteral("surround.") + QLatin1String(row.extension)).toStdString();
    EXPECT_EQ(StabilizationTests::probed(path, "a:0", "channels"), std::to_string(row.channels));
    EXPECT_EQ(StabilizationTests::probed(path, "a:0", "channel_layout"), row.layout);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, SurroundTest,
    testing::Values(SurroundRow{"mp4", "saveAsVideoButton", "MP4 (H.264, AAC)", "mp4", "5.1", 6, nullptr},
                    SurroundRow{"mkv", "saveAsVideoButton", "MKV (H.264, AAC)", "mkv", "5.1", 6, nullptr},
                    SurroundRow{"webm", "saveAsVideoButton", "WebM (VP9, Opus)", "webm", "5.1", 6, nullptr},
                    SurroundRow{"flac", "saveOnlyAudioButton", "FLAC", "flac", "5.1", 6, " 5.1"},
                    SurroundRow{"ogg", "saveOnlyAudioButton", "OGG (Vorbis)", "ogg", "5.1", 6, " 5.1"},
                    // MP3 carries two channels at most: the dialog says so.
                    SurroundRow{"mp3", "saveOnlyAudioButton", "MP3", "mp3", "stereo", 2, " stereo"}),
    [](const testing::TestParamInfo<SurroundRow>& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ExportDialogTests
