#include "ClickTracks.h"

#include <beatfinder/Analyzer.h>

#include <MediaFixtures.h>

#include <engine/FilterStream.h>
#include <engine/IStreamAudio.h>
#include <engine/core/CoreManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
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

// Whether `beat` is the beat of a click at `click`: its frame's window, one
// hop of 10 ms ahead of the beat's time, holds the click in its newer half
// (at most 2048 samples, 23.2 ms at 44.1 kHz), give or take a few
// milliseconds where a chunk of the analysis ends.
bool onClick(long long beat, long long click) { return beat - click >= -10000 && beat - click <= 25000; }

bool anyOnClick(long long beat, const std::vector<long long>& clicks) {
    return std::any_of(clicks.begin(), clicks.end(), [beat](long long click) { return onClick(beat, click); });
}

// The beats found in a click track and the times of its clicks.
struct ClickRun {
    std::map<long long, double> beats;
    std::vector<long long> clicks;
};

ClickRun analyseClicks(int bpm, int rate, int seconds, const std::string& bed = {}) {
    auto analyzer = analyzerOf(BeatTests::ClickTrack(bpm, rate, seconds, bed));
    analyzer->Start();
    return {analyzer->Beats(), BeatTests::ClickTimes(bpm, seconds)};
}

TEST(AnalyzerTest, FindsEveryClickOfClickTracksAndNothingElse) {
    struct Case {
        int bpm;
        int rate;
        std::string bed;
    };
    // Clicks on and off the 10 ms grid of the analysis, over several chunks,
    // at rates whose hop is 10 ms of samples and at 22050 Hz, whose hop is
    // not, alone and over a steady tone or noise.
    const Case cases[] = {{60, 44100, ""},
                          {100, 22050, ""},
                          {128, 44100, ""},
                          {150, 48000, ""},
                          {174, 48000, ""},
                          {120, 44100, "0.4*sin(2*PI*220*t)"},
                          {100, 48000, "0.15*(2*random(0)-1)"}};
    const int seconds = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bpm) + " bpm at " + std::to_string(c.rate) + " Hz over \"" + c.bed + "\"");
        const ClickRun run = analyseClicks(c.bpm, c.rate, seconds, c.bed);
        std::vector<long long> found;
        for (const auto& beat : run.beats) {
            found.push_back(beat.first);
            EXPECT_GT(beat.second, Analyzer::peakThreshold) << "beat at " << beat.first;
            EXPECT_TRUE(anyOnClick(beat.first, run.clicks)) << "beat at " << beat.first << " is no click";
        }
        for (long long click : run.clicks)
            EXPECT_TRUE(std::any_of(found.begin(), found.end(), [click](long long beat) { return onClick(beat, click); }))
                << "click at " << click << " was not found";
        ASSERT_GE(found.size(), 2u);
        // Single beats sit on a grid of 10 ms; their mean spacing gives the tempo.
        const double spacing = static_cast<double>(found.back() - found.front()) / (found.size() - 1);
        EXPECT_NEAR(60e6 / spacing, c.bpm, c.bpm * 0.005);
    }
}

// A beat is stamped with the start of its frame in the input, its index
// times the hop: 10 ms a frame where the hop is 10 ms of samples, 221
// samples at 22050 Hz; its frame is the one that hears the click come in:
// the click starts in the newer half of the frame's window, which ends
// (i + 1) hops into the track. The tracks are shorter than one chunk of the
// analysis, so that the frames keep one grid.
TEST(AnalyzerTest, StampsEachBeatWithTheStartOfItsFrame) {
    struct Case {
        int bpm;
        int rate;
        long long hop;     // samples
        long long window;  // samples
    };
    const Case cases[] = {{120, 44100, 441, 2048}, {90, 22050, 221, 1024}, {150, 48000, 480, 2048}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bpm) + " bpm at " + std::to_string(c.rate) + " Hz");
        const ClickRun run = analyseClicks(c.bpm, c.rate, 9);
        ASSERT_EQ(run.beats.size(), run.clicks.size());
        auto beat = run.beats.begin();
        for (long long click : run.clicks) {
            const long long frame = std::llround(beat->first * c.rate / (c.hop * 1e6));
            EXPECT_EQ(beat->first, frame * c.hop * 1000000 / c.rate) << "beat at " << beat->first;
            const long long firstSample = (click * c.rate + 999999) / 1000000;
            const long long windowEnd = (frame + 1) * c.hop;
            EXPECT_LT(firstSample, windowEnd) << "the click at " << click << " comes after the beat at " << beat->first;
            EXPECT_GE(firstSample, windowEnd - c.window / 2)
                << "the click at " << click << " is in the older half of the window of the beat at " << beat->first;
            ++beat;
        }
    }
}

// Sounds without onsets: a steady tone from the first sample or after a
// silence, steady noise and silence give no beat, whatever their level; a
// tone coming in after a silence gives the one of its start, and so does a
// hit on the first sample, which fades.
TEST(AnalyzerTest, SteadySoundsHaveNoBeats) {
    struct Case {
        const char* name;
        std::string source;  // an ffmpeg lavfi audio source
        std::size_t beats;
    };
    const Case cases[] = {
        {"tone_220", "sine=frequency=220:sample_rate=44100:duration=20", 0},
        {"tone_1000_quiet", "aevalsrc=exprs=0.01*sin(2*PI*1000*t):s=48000:d=12", 0},
        {"tone_after_silence", "aevalsrc=exprs=if(gte(t\\,2)\\,0.5*sin(2*PI*440*t)\\,0):s=44100:d=12", 1},
        {"two_tones", "aevalsrc=exprs=0.3*sin(2*PI*220*t)+0.3*sin(2*PI*330*t):s=44100:d=12", 0},
        {"white_noise", "anoisesrc=color=white:amplitude=0.5:sample_rate=44100:duration=12:seed=7", 0},
        {"pink_noise", "anoisesrc=color=pink:amplitude=0.5:sample_rate=44100:duration=12:seed=7", 0},
        {"silence", "anullsrc=sample_rate=44100:channel_layout=mono,atrim=duration=12", 0},
        {"hit_on_the_first_sample", "aevalsrc=exprs=0.8*exp(-t*30)*sin(2*PI*180*t):s=44100:d=4", 1},
        // Hits every 220 ms from the first sample: one sounds at the end of
        // the span the start is asked about.
        {"hits_every_220_ms", "aevalsrc=exprs=0.8*exp(-mod(t\\,0.22)*60)*sin(2*PI*180*t):s=44100:d=4", 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Korvel::Test::MakeWithFfmpeg(std::string("steady_") + c.name + ".wav",
                                                              {"-f", "lavfi", "-i", c.source, "-c:a", "pcm_s16le"});
        auto analyzer = analyzerOf(path);
        analyzer->Start();
        const std::map<long long, double> beats = analyzer->Beats();
        EXPECT_EQ(beats.size(), c.beats);
        if (c.beats == 1 && !beats.empty()) {
            const long long start = std::string(c.name) == "tone_after_silence" ? 2000000 : 0;
            EXPECT_TRUE(onClick(beats.begin()->first, start)) << "beat at " << beats.begin()->first;
        }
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
