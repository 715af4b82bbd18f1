// Stabilizing generated shaky clips through the controller and the
// two-pass stabilizer on the engine, checking the files with ffprobe.
#include "ShakyClip.h"

#include <logic/Stabilization/Controller.h>
#include <logic/Stabilization/ExecutorFactory.h>
#include <logic/Stabilization/FileStabilizer.h>
#include <logic/Stabilization/StabilizedName.h>
#include <logic/Task/Controller.h>

#include <interface/Stabilization/Object.h>
#include <interface/Types/String.h>

#include <settings/Settings.h>

#include <basekit/PartFile.h>

#include <EventLoop.h>
#include <MediaFixtures.h>
#include <SettingsSandbox.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using Stabilization::FileStabilizeNotification;
using TestSupport::pumpUntil;

struct Heard {
    int status;
    double progress;
    QString output;
    int errorCode;
};

class Listener : public PubSub::Subscriber<FileStabilizeNotification> {
public:
    Listener() : PubSub::Agent("Listener") { subscribeAll(typeid(Types::String).name()); }
    void notify(const FileStabilizeNotification& m) override {
        heard.push_back({m.status, m.progress, m.outputPath ? QString(*m.outputPath) : QString(), m.errorCode});
        if (m.status != FileStabilizeNotification::Progressing)
            ended.push_back(heard.back());
        else
            lastProgress = m.progress;
    }
    std::vector<Heard> heard;
    std::vector<Heard> ended;
    double lastProgress = 0;
};

// The engine's stabilizers, counted while they live, so that a test can
// wait for a job whose task is gone to end.
class CountingFactory : public Stabilization::ICreatorFileStabilizer {
public:
    class Counted : public Stabilization::FileStabilizer {
    public:
        Counted(Stabilization::FileStabilizer* job, std::atomic<int>& alive) : job_(job), alive_(alive) { ++alive_; }
        ~Counted() override { --alive_; }
        void execute(Task::Object::Reporter* reporter) override { job_->execute(reporter); }
        int errorCode() const override { return job_->errorCode(); }
        const Types::String& filePathOutput() const override { return job_->filePathOutput(); }
        int result() const override { return job_->result(); }

    private:
        std::unique_ptr<Stabilization::FileStabilizer> job_;
        std::atomic<int>& alive_;
    };

    Stabilization::FileStabilizer* CreateFileStabilizer(const Types::String& path, int videoStreamIndex,
                                                        int audioStreamIndex, const Stabilization::Object* parameters,
                                                        long long duration) override {
        return new Counted(engine.CreateFileStabilizer(path, videoStreamIndex, audioStreamIndex, parameters, duration),
                           alive);
    }

    Stabilization::ExecutorFactory engine;
    std::atomic<int> alive{0};
};

class StabilizationFilesTest : public ::testing::Test {
protected:
    StabilizationFilesTest() {
        folder = sandbox.makeFolder(QStringLiteral("Stabilized"));
        Settings::setStabilizedFilePath(folder);
    }

    void request(const Types::String& source, long long from, long long duration) {
        parameters.sourcePositionOriginal = from;
        PubSub::publish(Stabilization::FileStabilizeRequest(&source, &parameters, -1, -1, duration));
    }
    // Every job has ended and is gone.
    bool idle() {
        return pumpUntil([&] { return factory.alive == 0; });
    }
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    SettingsSandbox sandbox;
    QString folder;
    Task::Controller tasks;
    CountingFactory factory;
    Stabilization::Controller controller{&factory};
    Stabilization::Object parameters;
    Listener listener;
};

TEST_F(StabilizationFilesTest, HalvesTheShakeOfThePartAskedForAndKeepsItsSound) {
    const Types::String source(QString::fromStdString(StabilizationTests::shakyClip()));
    request(source, 500, 1200);
    ASSERT_TRUE(pumpUntil([&] { return !listener.ended.empty(); }));
    ASSERT_TRUE(idle());

    ASSERT_EQ(listener.ended.size(), 1u);
    const Heard end = listener.ended.front();
    ASSERT_EQ(end.status, FileStabilizeNotification::Written) << "error " << end.errorCode;
    EXPECT_EQ(end.errorCode, 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}-1\\.mp4$"))
                    .match(QFileInfo(end.output).fileName())
                    .hasMatch())
        << end.output.toStdString();
    EXPECT_EQ(QFileInfo(end.output).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_EQ(files(), QStringList{QFileInfo(end.output).fileName()}) << "no temporary or transforms file stays";

    const std::string output = end.output.toStdString();
    EXPECT_EQ(StabilizationTests::probed(output, "v:0", "codec_name"), "h264");
    EXPECT_EQ(StabilizationTests::probed(output, "a:0", "codec_name"), "aac");
    EXPECT_NEAR(StabilizationTests::probedDuration(output, "v:0"), 1.2, 0.05);
    EXPECT_NEAR(StabilizationTests::probedDuration(output, "a:0"), 1.2, 0.1);

    const double before = StabilizationTests::meanMotion(source.toStdString());
    const double after = StabilizationTests::meanMotion(output);
    RecordProperty("motion_before_px", std::to_string(before));
    RecordProperty("motion_after_px", std::to_string(after));
    EXPECT_GT(before, 5.0) << "the clip shakes";
    EXPECT_GE(after, 0.0);
    EXPECT_LE(after, before / 2) << "shake before " << before << " px, after " << after << " px";

    double last = 0;
    for (const Heard& h : listener.heard)
        if (h.status == FileStabilizeNotification::Progressing) {
            EXPECT_GE(h.progress, last);
            last = h.progress;
        }
    EXPECT_GT(last, 0.5) << "the transform pass reported";
}

struct CancelCase {
    const char* name;
    // Progress after which the job is cancelled.
    double at;
    // The end of the name of a file that the job has open then, a pattern.
    const char* open;
};

void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name << " at " << c.at; }

class StabilizationCancelTest : public StabilizationFilesTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(StabilizationCancelTest, LeavesNoFileBehind) {
    const Types::String source(QString::fromStdString(StabilizationTests::longClip()));
    // The quickest analysis, so that the transform pass comes soon.
    parameters.shakiness = 1;
    parameters.accuracy = 1;
    request(source, 0, 4000);
    ASSERT_TRUE(pumpUntil([&] { return listener.lastProgress > GetParam().at || !listener.ended.empty(); }));
    ASSERT_TRUE(listener.ended.empty()) << "the job ended before the cancel";
    // What a crash now would leave: every file of the job is recorded for
    // the clean-up at the next start, or is an unfinished part beside them,
    // which that clean-up removes with the folder's parts.
    const QStringList present = files();
    const QStringList recorded = Settings::stabilizerLeftovers();
    EXPECT_FALSE(present.filter(QRegularExpression(QLatin1String(GetParam().open))).isEmpty())
        << present.join(' ').toStdString();
    for (const QString& name : present)
        EXPECT_TRUE(recorded.contains(folder + QLatin1Char('/') + name) ||
                    (Korvel::Core::PartFile::isPartName(name.toStdString()) && !recorded.filter(folder).isEmpty()))
            << name.toStdString() << " is not recorded";
    PubSub::publish(Stabilization::FileStabilizeCancelRequest(&source));
    ASSERT_TRUE(idle());
    TestSupport::settle();

    ASSERT_EQ(listener.ended.size(), 1u);
    EXPECT_EQ(listener.ended.front().status, FileStabilizeNotification::Cancelled);
    EXPECT_LT(listener.ended.front().progress, 1.0);
    EXPECT_EQ(files(), QStringList()) << "no output, temporary or transforms file";
    EXPECT_TRUE(Settings::stabilizerLeftovers().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Passes, StabilizationCancelTest,
                         ::testing::Values(CancelCase{"analysis", 0.1, ".txt"}, CancelCase{"transform", 0.5, R"(\.temp\.reelmont-.{6}\.part$)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two jobs for one source run side by side into consecutively numbered
// files of one name stem.
TEST_F(StabilizationFilesTest, ASecondRequestForThePathRunsASecondJob) {
    const Types::String source(QString::fromStdString(StabilizationTests::shakyClip()));
    request(source, 0, 1000);
    request(source, 0, 1000);
    ASSERT_TRUE(pumpUntil([&] { return listener.ended.size() == 2; }));
    ASSERT_TRUE(idle());

    QStringList outputs;
    for (const Heard& end : listener.ended) {
        EXPECT_EQ(end.status, FileStabilizeNotification::Written) << "error " << end.errorCode;
        outputs << QFileInfo(end.output).fileName();
    }
    outputs.sort();
    ASSERT_EQ(outputs.size(), 2);
    const QString stem = outputs[0].left(32);
    EXPECT_EQ(outputs, (QStringList{stem + QStringLiteral("-1.mp4"), stem + QStringLiteral("-2.mp4")}));
    EXPECT_EQ(files(), outputs);
    for (const QString& name : outputs)
        EXPECT_NEAR(StabilizationTests::probedDuration((folder + QLatin1Char('/') + name).toStdString(), ""), 1.0,
                    0.1);
}

// A requester may let its path and its parameters go once it has asked: the
// job goes on with its own copies and writes its file, and nobody hears of it.
TEST_F(StabilizationFilesTest, AJobWhoseRequesterWentWritesItsFileUnheard) {
    auto source = std::make_unique<Types::String>(QString::fromStdString(StabilizationTests::shakyClip()));
    auto own = std::make_unique<Stabilization::Object>();
    own->sourcePositionOriginal = 200;
    PubSub::publish(Stabilization::FileStabilizeRequest(source.get(), own.get(), -1, -1, 1000));
    own.reset();
    ASSERT_TRUE(pumpUntil([&] { return !listener.heard.empty(); })) << "the job runs";
    source.reset();
    const std::size_t heard = listener.heard.size();
    ASSERT_TRUE(idle());
    TestSupport::settle();

    EXPECT_EQ(listener.heard.size(), heard);
    const QStringList written = files();
    ASSERT_EQ(written.size(), 1) << written.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(written[0].endsWith(QStringLiteral("-1.mp4")));
    EXPECT_NEAR(StabilizationTests::probedDuration((folder + QLatin1Char('/') + written[0]).toStdString(), ""), 1.0,
                0.1);
    EXPECT_TRUE(Settings::stabilizerLeftovers().isEmpty());
}

// Odd sizes are made even ahead of the stabilizer and the encoder.
TEST_F(StabilizationFilesTest, AnOddSizedSourceComesOutEven) {
    const Types::String source(QString::fromStdString(Korvel::Test::Fixture("odd_size.webm")));
    request(source, 0, 200);
    ASSERT_TRUE(pumpUntil([&] { return !listener.ended.empty(); }));
    ASSERT_TRUE(idle());

    const Heard end = listener.ended.front();
    ASSERT_EQ(end.status, FileStabilizeNotification::Written) << "error " << end.errorCode;
    const std::string output = end.output.toStdString();
    EXPECT_EQ(StabilizationTests::probed(output, "v:0", "width"), "1002");
    EXPECT_EQ(StabilizationTests::probed(output, "v:0", "height"), "564");
    EXPECT_EQ(StabilizationTests::probed(output, "a:0", "codec_name"), "aac") << "Opus becomes AAC";
}

struct AudioCase {
    const char* name;
    int audioStreamIndex;
    // Sample rates of the output's audio streams, in order.
    std::vector<std::string> rates;
};

void PrintTo(const AudioCase& c, std::ostream* out) { *out << c.name; }

class StabilizationAudioTest : public StabilizationFilesTest, public ::testing::WithParamInterface<AudioCase> {};

// A clip with two sounds of different rates: -1 carries both over, an index
// only that stream.
TEST_P(StabilizationAudioTest, CarriesOverTheSoundAskedFor) {
    const Types::String source(QString::fromStdString(Korvel::Test::MakeWithFfmpeg(
        "two_sounds.mp4", {"-f", "lavfi", "-i", "testsrc2=s=160x120:r=25:d=1", "-f", "lavfi", "-i",
                           "sine=f=440:r=44100:d=1", "-f", "lavfi", "-i", "sine=f=880:r=22050:d=1", "-map", "0",
                           "-map", "1", "-map", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                           "-c:a", "aac"})));
    PubSub::publish(Stabilization::FileStabilizeRequest(&source, &parameters, -1, GetParam().audioStreamIndex, 1000));
    ASSERT_TRUE(pumpUntil([&] { return !listener.ended.empty(); }));
    ASSERT_TRUE(idle());

    const Heard end = listener.ended.front();
    ASSERT_EQ(end.status, FileStabilizeNotification::Written) << "error " << end.errorCode;
    std::vector<std::string> rates;
    for (int i = 0; i < 3; ++i) {
        const std::string rate =
            StabilizationTests::probed(end.output.toStdString(), "a:" + std::to_string(i), "sample_rate");
        if (!rate.empty())
            rates.push_back(rate);
    }
    EXPECT_EQ(rates, GetParam().rates);
}

INSTANTIATE_TEST_SUITE_P(Streams, StabilizationAudioTest,
                         ::testing::Values(AudioCase{"every", -1, {"44100", "22050"}},
                                           AudioCase{"second", 2, {"22050"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StabilizationFilesTest, AnUnusableFolderFailsWithItsErrorCode) {
    // A folder below a plain file can never be made, whoever runs the test.
    const QString blocked = sandbox.makeFile(QStringLiteral("plain-file")) + QStringLiteral("/Stabilized");
    Settings::setStabilizedFilePath(blocked);
    const Types::String source(QString::fromStdString(StabilizationTests::shakyClip()));
    request(source, 0, 1000);
    ASSERT_TRUE(pumpUntil([&] { return !listener.ended.empty(); }));
    ASSERT_TRUE(idle());

    const Heard end = listener.ended.front();
    EXPECT_EQ(end.status, FileStabilizeNotification::Failed);
    EXPECT_EQ(end.output, QString());
    EXPECT_EQ(end.errorCode, 43);
    EXPECT_TRUE(Settings::stabilizerLeftovers().isEmpty());
}

TEST_F(StabilizationFilesTest, ASourceWithoutVideoFails) {
    const Types::String source(QString::fromStdString(Korvel::Test::Fixture("tone.wav")));
    request(source, 0, 500);
    ASSERT_TRUE(pumpUntil([&] { return !listener.ended.empty(); }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(listener.ended.front().status, FileStabilizeNotification::Failed);
    EXPECT_NE(listener.ended.front().errorCode, 0);
    EXPECT_EQ(files(), QStringList());
}

// The stem names the source part and the parameters: equal inputs on an
// unchanged file agree, any change gives another stem.
TEST(StabilizedStem, ChangesWithTheSourceAndEveryParameter) {
    SettingsSandbox sandbox;
    const QString file = sandbox.makeFile(QStringLiteral("clip.mov"));
    const Stabilization::Object base;
    const QString stem = Stabilization::stabilizedStem(QStringLiteral("mp4"), file, &base, 2000);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(stem).hasMatch()) << stem.toStdString();
    EXPECT_EQ(Stabilization::stabilizedStem(QStringLiteral("mp4"), file, &base, 2000), stem);

    std::vector<Stabilization::Object> changed(6);
    changed[0].shakiness = 6;
    changed[1].accuracy = 10;
    changed[2].stepsize = 4;
    changed[3].smoothing = 30;
    changed[4].optzoom = Stabilization::Object::Adaptive;
    changed[5].sourcePositionOriginal = 100;
    for (std::size_t i = 0; i < changed.size(); ++i)
        EXPECT_NE(Stabilization::stabilizedStem(QStringLiteral("mp4"), file, &changed[i], 2000), stem) << i;
    EXPECT_NE(Stabilization::stabilizedStem(QStringLiteral("mp4"), file, &base, 2001), stem);
    EXPECT_NE(Stabilization::stabilizedStem(QStringLiteral("mkv"), file, &base, 2000), stem);

    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::Append));
    touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    touched.close();
    EXPECT_NE(Stabilization::stabilizedStem(QStringLiteral("mp4"), file, &base, 2000), stem) << "a touched source";
}

}  // namespace
