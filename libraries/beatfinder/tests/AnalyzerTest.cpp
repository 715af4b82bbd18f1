#include "ClickTracks.h"

#include <beatfinder/Analyzer.h>

#include <MediaFixtures.h>

#include <engine/FilterStream.h>
#include <engine/IStreamAudio.h>
#include <engine/core/CoreManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Korvel::Proc::BeatDetection::Analyzer;
using Names = std::vector<std::string>;

boost::intrusive_ptr<Analyzer> analyzerOf(const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream) {
    return new Analyzer(stream, *Korvel::Core::CoreManager::Instance().GetFilterFactory());
}

boost::intrusive_ptr<Analyzer> analyzerOf(const std::string& path) { return analyzerOf(BeatTests::DecodedAudio(path)); }

// The distance from `time` to the nearest of `times`.
long long distance(long long time, const std::vector<long long>& times) {
    long long best = -1;
    for (long long t : times)
        if (best < 0 || std::llabs(t - time) < best)
            best = std::llabs(t - time);
    return best;
}

TEST(AnalyzerTest, FindsEveryClickOfClickTracksAndNothingElse) {
    struct Case {
        int bpm;
        int rate;
    };
    // Clicks on and off the 10 ms grid of the analysis; at 22050 Hz frames
    // are 221 samples apart, so beat times must follow the samples.
    const Case cases[] = {{60, 44100}, {90, 22050}, {128, 44100}, {150, 48000}, {174, 48000}};
    const int seconds = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bpm) + " bpm at " + std::to_string(c.rate) + " Hz");
        auto analyzer = analyzerOf(BeatTests::ClickTrack(c.bpm, c.rate, seconds));
        analyzer->Start();
        const auto beats = analyzer->Beats();
        const auto clicks = BeatTests::ClickTimes(c.bpm, seconds);
        std::vector<long long> found;
        for (const auto& beat : beats) {
            found.push_back(beat.first);
            EXPECT_GT(beat.second, Analyzer::peakThreshold) << "beat at " << beat.first;
            EXPECT_LE(distance(beat.first, clicks), 10000) << "beat at " << beat.first << " is no click";
        }
        for (long long click : clicks)
            EXPECT_LE(distance(click, found), 10000) << "click at " << click << " was not found";
        ASSERT_GE(found.size(), 2u);
        // Single beats sit on a grid of 10 ms; their mean spacing gives the tempo.
        const double spacing = static_cast<double>(found.back() - found.front()) / (found.size() - 1);
        EXPECT_NEAR(60e6 / spacing, c.bpm, c.bpm * 0.005);
    }
}

TEST(AnalyzerTest, SilenceHasNoBeatsAndARunReportsItsEnd) {
    auto analyzer = analyzerOf(Korvel::Test::SteadyLevel(0, 44100, 2000));
    BeatTests::Events events;
    analyzer->SetEventsHandler(&events);
    EXPECT_TRUE(analyzer->Beats().empty()) << "before any run";
    analyzer->Start();
    EXPECT_TRUE(analyzer->IsRunning());
    EXPECT_TRUE(analyzer->Beats().empty());
    EXPECT_FALSE(analyzer->IsRunning());
    // Shorter than a chunk: no estimate of the total, so only the final 100.
    EXPECT_EQ(events.names(), (Names{"start", "progress", "stop"}));
    EXPECT_EQ(events.percents(), std::vector<int>{100});
    EXPECT_EQ(analyzer->GetProgress(), -1);
    EXPECT_EQ(analyzer->GetPosition(), LLONG_MIN);
}

TEST(AnalyzerTest, StartsAgainOnlyOnceJoined) {
    auto analyzer = analyzerOf(BeatTests::ClickTrack(120, 44100, 12));
    analyzer->Start();
    BeatTests::Events events;
    EXPECT_THROW(analyzer->Start(), std::exception) << "Thread is started already.";
    const auto first = analyzer->Beats();
    analyzer->Start();
    EXPECT_EQ(analyzer->Beats(), first) << "a second run rewinds the stream";
    EXPECT_FALSE(first.empty());
}

TEST(AnalyzerTest, ProgressGrowsOverALongTrack) {
    auto analyzer = analyzerOf(BeatTests::ClickTrack(120, 44100, 30));
    BeatTests::Events events;
    analyzer->SetEventsHandler(&events);
    analyzer->Start();
    analyzer->WaitUntilStopped();
    const auto percents = events.percents();
    ASSERT_GT(percents.size(), 2u);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end() - 1));
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(events.names(), (Names{"start", "progress", "stop"}));
}

TEST(AnalyzerTest, PausedBeforeStartWaitsForResume) {
    auto analyzer = analyzerOf(BeatTests::ClickTrack(120, 44100, 12));
    BeatTests::Events events;
    analyzer->SetEventsHandler(&events);
    analyzer->Pause();
    analyzer->Start();
    events.waitFor("start");
    EXPECT_EQ(events.names(), (Names{"pause", "start"}));
    analyzer->Resume();
    EXPECT_FALSE(analyzer->Beats().empty());
    EXPECT_EQ(events.names(), (Names{"pause", "start", "resume", "progress", "stop"}));
}

TEST(AnalyzerTest, StopEndsTheRunWithAnEmptyMap) {
    struct Case {
        const char* name;
        bool fromProgress;
    };
    for (const Case c : {Case{"stopped while paused", false}, Case{"stopped from a progress event", true}}) {
        auto analyzer = analyzerOf(BeatTests::ClickTrack(120, 44100, 30));
        BeatTests::Events events;
        analyzer->SetEventsHandler(&events);
        if (c.fromProgress) {
            events.onProgress = [&](int percent) {
                if (percent < 100)
                    analyzer->Stop();
            };
        } else {
            analyzer->Pause();
        }
        analyzer->Start();
        if (!c.fromProgress) {
            events.waitFor("start");
            analyzer->Stop();
        }
        EXPECT_TRUE(analyzer->Beats().empty()) << c.name;
        const Names names = events.names();
        ASSERT_GE(names.size(), 2u) << c.name;
        EXPECT_EQ(Names(names.end() - 2, names.end()), (Names{"progress", "stop"})) << c.name;
        EXPECT_EQ(events.percents().back(), 100) << c.name;
    }
}

TEST(AnalyzerTest, StopOnAnIdleAnalyzerDoesNothing) {
    auto analyzer = analyzerOf(Korvel::Test::SteadyLevel(0, 44100, 500));
    analyzer->Stop();
    EXPECT_FALSE(analyzer->IsRunning());
}

// Hands out its source's first block, then fails.
class FailingStream : public Korvel::Proc::FilterStream<Korvel::Proc::IStreamAudio> {
public:
    explicit FailingStream(boost::intrusive_ptr<Korvel::Proc::IStreamAudio> source) : FilterStream(std::move(source)) {}
    boost::intrusive_ptr<Korvel::Proc::IDataAudio> Read() override {
        if (reads_++ > 0)
            throw std::runtime_error("the disk went away");
        return source_->Read();
    }

private:
    int reads_ = 0;
};

TEST(AnalyzerTest, AFailingStreamEndsTheRunWithAnException) {
    auto analyzer = analyzerOf(new FailingStream(BeatTests::DecodedAudio(BeatTests::ClickTrack(120, 44100, 12))));
    BeatTests::Events events;
    analyzer->SetEventsHandler(&events);
    analyzer->Start();
    EXPECT_TRUE(analyzer->Beats().empty());
    EXPECT_EQ(events.names(), (Names{"start", "exception"}));
}

}  // namespace
