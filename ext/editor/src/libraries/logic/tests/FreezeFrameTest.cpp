#include "ClipChainSupport.h"
#include "CompositionChainSupport.h"
#include "SettingsSandbox.h"
#include "TimelineTestSupport.h"

#include <logic/FreezeFrame/Controller.h>
#include <logic/FreezeFrame/StreamRequester.h>
#include <media/FrameToImage.h>
#include <settings/Settings.h>

#include <interface/Media/File.h>
#include <interface/Report/Messages.h>
#include <interface/Report/Reporter.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <engine/IDataVideo.h>
#include <engine/IStreamVideo.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace TimelineTests;

// The messages shown to the user.
class Alerts : public PubSub::Subscriber<Report::Info> {
public:
    Alerts() : PubSub::Agent("Alerts") { subscribe(Report::Reporter::globalReport()); }
    void notify(const Report::Info& m) override { shown.push_back({*m.title, *m.text}); }
    std::vector<std::pair<QString, QString>> shown;
};

// Takes the progress objects of file adding, as the progress window does.
class ProgressOwner : public Report::Reporter {
public:
    ProgressOwner() : PubSub::Agent("ProgressOwner") { owner.adder.subscribeAll(typeName()); }
};

// The peak signal-to-noise ratio of two pictures' RGB in dB; 0 when their
// sizes differ, 1000 when equal.
double psnr(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += d * d;
        }
    const double mse = sum / (3.0 * x.width() * x.height());
    return mse == 0 ? 1000 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The decoded frame of the file at `time` microseconds, as a picture.
QImage decodedAt(const std::string& path, long long time) {
    const auto stream = ClipTest::videoOf(path);
    stream->RequestSeek(time, nullptr);
    stream->DoSeek();
    const std::unique_ptr<Types::Image> image(frameToImage(stream->Read(), Qt::black));
    return *image;
}

class FreezeFrameTest : public testing::Test {
public:
    FreezeFrameTest() {
        exportFolder = sandbox.makeFolder(QStringLiteral("export"));
        Settings::setExportPath(exportFolder);
    }

    // A timeline holding one clip of the gray ramp (frame n is gray 5 n).
    const Timeline::Clip* rampClip() {
        auto* created = new Timeline::Object;
        requester.add(created);
        timeline = created;
        paths.emplace_back(QString::fromStdString(ramp));
        Timeline::FileAddRequest request(timeline);
        request.path = &paths.back();
        request.position = -1;
        PubSub::publish(request);
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return timeline->clips.size() == 1; }));
        return timeline->clips.empty() ? nullptr : timeline->clips.begin()->first;
    }
    void freeze(const Timeline::Clip* clip, long long position) {
        Timeline::FreezeFrameRequest request(timeline);
        request.clip = clip;
        request.position = position;
        PubSub::publish(request);
    }
    // The still clips: those whose file is a picture of the export folder.
    std::vector<const Timeline::Clip*> stills() const {
        std::vector<const Timeline::Clip*> found;
        for (const auto& entry : timeline->clips)
            if (entry.first->file && entry.first->file->path &&
                QFileInfo(*entry.first->file->path).absolutePath() == QDir(exportFolder).absolutePath())
                found.push_back(entry.first);
        return found;
    }
    QStringList exported() const { return QDir(exportFolder).entryList(QDir::Files, QDir::Name); }

    SettingsSandbox sandbox;
    QString exportFolder;
    const std::string ramp = ClipTest::grayRamp();
    CompositionTest::Chain chain;
    Timeline::Controller controller;
    Requester requester;
    PipCatalogue catalogue;
    ProgressOwner progress;
    FreezeFrame::Controller freezes;
    Alerts alerts;
    const Timeline::Object* timeline = nullptr;
    std::deque<Types::String> paths;
};

struct FreezeCase {
    const char* name;
    long long trimmed;  // head trimmed off the clip, ms
    bool reversed;
    long long position;  // timeline ms
    long long mediaTime;  // the frame's media time, ms
};

void PrintTo(const FreezeCase& c, std::ostream* out) { *out << c.name; }

class FreezeAtTime : public FreezeFrameTest, public testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeAtTime, InsertsAStillOfTheSourceFrameAtThatTime) {
    const FreezeCase& c = GetParam();
    const Timeline::Clip* clip = rampClip();
    ASSERT_NE(clip, nullptr);
    requester.edit(timeline, [&](Timeline::Object& t) {
        Timeline::ClipTiming& timing = t.clips.at(clip);
        timing.sourcePosition += c.trimmed;
        timing.duration -= c.trimmed;
        timing.reversed = c.reversed;
    });
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return clip->file->composition != nullptr; }));

    freeze(clip, c.position);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stills().size() == 1; })) << "no still was inserted";

    const Timeline::Clip* still = stills().front();
    const Timeline::ClipTiming& timing = timeline->clips.at(still);
    EXPECT_EQ(timing.timestamp, c.position);
    EXPECT_EQ(timing.duration, Timeline::Clip::DEFAULT_IMAGE_CLIP_DURATION);
    EXPECT_EQ(timing.track, TrackTypes::MainVideo);
    EXPECT_TRUE(still->unlimitedDuration);
    EXPECT_EQ(*still->name, QStringLiteral("clip_gray_ramp (1).png"));
    EXPECT_EQ(timeline->clips.size(), 3u) << "the clip is cut at the freeze";

    const QImage picture(*still->file->path);
    ASSERT_FALSE(picture.isNull());
    const QImage expected = decodedAt(ramp, c.mediaTime * 1000);
    EXPECT_GE(psnr(picture, expected), 35.0);
    const long long frame = c.mediaTime / 40;
    EXPECT_NEAR(qRed(picture.pixel(32, 24)), 5 * frame, 1) << "the frame of another time was frozen";
    EXPECT_TRUE(alerts.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Clips, FreezeAtTime,
                         testing::Values(FreezeCase{"Whole", 0, false, 500, 500},
                                         FreezeCase{"TrimmedHead", 400, false, 700, 1100},
                                         FreezeCase{"Reversed", 400, true, 700, 900}),
                         [](const testing::TestParamInfo<FreezeCase>& info) { return info.param.name; });

TEST_F(FreezeFrameTest, NumbersPicturesAfterTheHighestWithoutOverwriting) {
    const Timeline::Clip* clip = rampClip();
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return clip->file->composition != nullptr; }));
    QFile existing(exportFolder + QStringLiteral("/clip_gray_ramp (7).png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();

    freeze(clip, 300);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stills().size() == 1; }));
    const Timeline::Clip* later = timeline->trackTiming(TrackTypes::MainVideo).rbegin()->second;
    freeze(later, timeline->clips.at(later).timestamp + 200);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stills().size() == 2; }));

    EXPECT_EQ(exported(), (QStringList{QStringLiteral("clip_gray_ramp (7).png"),
                                       QStringLiteral("clip_gray_ramp (8).png"),
                                       QStringLiteral("clip_gray_ramp (9).png")}));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("kept"));
}

TEST_F(FreezeFrameTest, AFailedEncodingLeavesNoFileAndTellsTheUser) {
    const Timeline::Clip* clip = rampClip();
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return clip->file->composition != nullptr; }));
    Settings::setfreezedFileFormat("nopicture");

    freeze(clip, 300);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !alerts.shown.empty(); }));
    EXPECT_EQ(alerts.shown.front().first, QStringLiteral("Freeze frame error"));
    EXPECT_FALSE(alerts.shown.front().second.isEmpty());
    EXPECT_TRUE(exported().isEmpty());
    EXPECT_EQ(timeline->clips.size(), 1u) << "the timeline is not changed";
}

TEST_F(FreezeFrameTest, RequestsWithoutAParsedFileOrForARemovedClipDoNothing) {
    const Timeline::Clip* clip = rampClip();
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return clip->file->composition != nullptr; }));

    freeze(nullptr, 300);
    // The clip leaves the timeline while its stream is awaited.
    freeze(clip, 300);
    requester.edit(timeline, [&](Timeline::Object& t) { t.clips.erase(clip); });
    QElapsedTimer waited;
    waited.start();
    TestSupport::pumpUntil([&] { return waited.elapsed() > 3 * StreamRequester::pollInterval; });

    EXPECT_TRUE(timeline->clips.empty());
    EXPECT_TRUE(exported().isEmpty());
    EXPECT_TRUE(alerts.shown.empty());
}

}  // namespace
