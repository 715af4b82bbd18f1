#include "CardFixtures.h"

#include <camcardsource/CaptureSettings.h>

#include <engine/IDataVideo.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

using namespace Korvel::CaptuRE;
using namespace Korvel::CaptuRE::AVCHD;
using Frame = boost::intrusive_ptr<Korvel::Proc::IDataVideo>;

class Previews : public ICaptureSettingsObserver {
public:
    void previewReady(const Frame& frame) override {
        std::lock_guard<std::mutex> lock(mutex_);
        frames_.push_back(frame);
        arrived_.notify_all();
    }
    // The frames once `count` have come; fails after a minute.
    std::vector<Frame> waitFor(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        EXPECT_TRUE(arrived_.wait_for(lock, std::chrono::minutes(1), [&] { return frames_.size() >= count; }));
        return frames_;
    }
    std::vector<Frame> frames() {
        std::lock_guard<std::mutex> lock(mutex_);
        return frames_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Frame> frames_;
};

struct Throwing : ICaptureSettingsObserver {
    void previewReady(const Frame&) override {
        ++calls;
        throw std::runtime_error("observer failed");
    }
    std::atomic<int> calls{0};
};

boost::intrusive_ptr<IAVCHDCaptureSettings> settingsOf(const std::string& file) {
    return dynamic_cast<IAVCHDCaptureSettings*>(CaptureSettings::Create(Korvel::ioPath(file)).get());
}

TEST(CaptureSettingsTest, DescribesItsRecording) {
    const std::string file = CamCardTest::Recording("full");
    CamCardTest::TempFolder card;
    const std::string copy = card.path() + "/STREAM/00000.MTS";
    CamCardTest::WriteFile(copy, Korvel::Test::ReadBytes(file));
    const auto settings = settingsOf(copy);
    EXPECT_EQ(settings->GetDisplayName(), "00000.MTS");
    EXPECT_EQ(settings->GetFilePath().string(), copy);
    EXPECT_EQ(settings->Size(), std::filesystem::file_size(copy));
    EXPECT_NEAR(double(settings->CreationTime()), double(std::time(nullptr)), 120);
    EXPECT_EQ(settings->GetSupportedCaptureType(), 1);
    EXPECT_FALSE(settings->IsDefault());
    EXPECT_EQ(settingsOf(card.path() + "/gone.MTS")->Size(), 0u);
}

TEST(CaptureSettingsTest, ThePreviewReachesEveryObserverOnceAndReleasesTheCaller) {
    const auto settings = settingsOf(CamCardTest::Recording("full"));
    Previews caller, watcher;
    settings->RegisterEventHandler(&watcher);
    settings->DoPreview(&caller);
    const auto frames = caller.waitFor(1);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_NE(frames[0], nullptr);
    EXPECT_EQ(frames[0]->GetFrameInfo().width, 1920u);
    EXPECT_LT(frames[0]->GetTime(), 40000);
    EXPECT_EQ(watcher.waitFor(1), frames);

    // A second preview, started right away, follows the first.
    settings->DoPreview(nullptr);
    EXPECT_EQ(watcher.waitFor(2).size(), 2u);
    EXPECT_NE(watcher.frames()[1], nullptr);
    EXPECT_EQ(caller.frames().size(), 1u);
}

TEST(CaptureSettingsTest, PreviewsInARowAreEachDeliveredOnce) {
    const auto settings = settingsOf(CamCardTest::Recording("full"));
    Previews first, second;
    settings->DoPreview(&first);
    settings->DoPreview(&second);
    EXPECT_EQ(second.waitFor(1).size(), 1u);
    EXPECT_EQ(first.waitFor(1).size(), 1u);
    settings->CancelPreviewTask();
    EXPECT_EQ(first.frames().size(), 1u);
    EXPECT_EQ(second.frames().size(), 1u);
}

TEST(CaptureSettingsTest, UnreadableRecordingsGiveAnEmptyFrame) {
    const std::string text = Korvel::Test::MakeWithBytes("avchd_preview_text.mts", std::string(4000, 'x'));
    for (const std::string& file :
         {text, CamCardTest::Recording("audio"), Korvel::Test::FixtureFolder() + "/no such recording.MTS"}) {
        SCOPED_TRACE(file);
        Previews observer;
        const auto settings = settingsOf(file);
        settings->DoPreview(&observer);
        const auto frames = observer.waitFor(1);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], nullptr);
    }
}

TEST(CaptureSettingsTest, CancelWithoutPreviewChangesNothing) {
    const auto settings = settingsOf(CamCardTest::Recording("full"));
    settings->CancelPreviewTask();
    Previews observer;
    settings->DoPreview(&observer);
    ASSERT_EQ(observer.waitFor(1).size(), 1u);
    EXPECT_NE(observer.frames()[0], nullptr);
}

TEST(CaptureSettingsTest, ReleasingDuringAPreviewWaitsForItsDelivery) {
    Previews observer;
    {
        auto settings = settingsOf(CamCardTest::Recording("full"));
        settings->DoPreview(&observer);
    }
    // The release returned after the frame (real or empty) was delivered.
    EXPECT_EQ(observer.frames().size(), 1u);
}

TEST(CaptureSettingsTest, CancellingDuringAPreviewDeliversOnce) {
    const auto settings = settingsOf(CamCardTest::Recording("full"));
    Previews observer;
    settings->DoPreview(&observer);
    settings->CancelPreviewTask();
    EXPECT_EQ(observer.waitFor(1).size(), 1u);
    // The next preview runs whole.
    settings->DoPreview(&observer);
    const auto frames = observer.waitFor(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_NE(frames[1], nullptr);
}

TEST(CaptureSettingsTest, AThrowingObserverDoesNotStopThePreviewFromEnding) {
    auto settings = settingsOf(CamCardTest::Recording("full"));
    Throwing thrower;
    Previews later;
    settings->DoPreview(&thrower);
    // Starting another preview waits for the first to end.
    settings->DoPreview(&later);
    EXPECT_EQ(later.waitFor(1).size(), 1u);
    EXPECT_EQ(thrower.calls, 1);
    // The failing observer was unregistered all the same.
    settings->DoPreview(nullptr);
    settings = nullptr;
    EXPECT_EQ(thrower.calls, 1);
}

}  // namespace
