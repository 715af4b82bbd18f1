// A 30 fps timeline of four H.264 clips, three cuts and one crossfade, with
// sound, exported through the program's transcoder, composition engine and
// outro, beside the ffmpeg command doing the same work in the same run: the
// same cuts, an `xfade`, the outro picture fitted and faded in and out for
// five seconds, libx264 with the same preset, profile and bit rate, AAC,
// and both with their default threads. A 1080p timeline and a 4K one go out
// with the online preset (H.264 1920x1080, AAC), and the 4K one also at its
// own size with the MP4 preset. Run with QT_QPA_PLATFORM=offscreen.
#include "ExportTestSupport.h"

#include <logic/Composition/BrandingController.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr long long LENGTH = 8000;
constexpr double SECONDS = 13.0;  // the timeline and the outro

struct TimelineCase {
    int width;  // of the clips and the timeline
    int height;
    const char* tag;  // the preset's
    const char* preset;
    const char* x264Preset;  // the preset's own
    int exportWidth;
    int exportHeight;
};

std::string source(const std::string& pattern, const TimelineCase& c) {
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    return Korvel::Test::MakeWithFfmpeg(
        "bench_export_" + pattern + (c.width == 1920 ? "" : "_" + size) + ".mp4",
        {"-f", "lavfi", "-i", pattern + "=s=" + size + ":r=30:d=3", "-c:v", "libx264", "-preset", "veryfast",
         "-pix_fmt", "yuv420p", "-g", "30"});
}

std::string tone() {
    return Korvel::Test::MakeWithFfmpeg("bench_export_tone.wav",
                                        {"-f", "lavfi", "-i", "sine=f=440:r=48000:d=8", "-ac", "2"});
}

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A cut at 2 s and 4 s, a crossfade from 5.5 s to 6 s, the tone under all.
double engineSeconds(const TimelineCase& c, const std::string& target, long long& videoBitrate) {
    CompositionTest::Chain chain;
    // The clips' thumbnails are made as they are placed, long before a user
    // exports: the clock starts once their tasks are done.
    bool previewing = false;
    QObject::connect(&chain.tasks, &Task::Controller::isBusy, [&] { previewing = true; });
    QObject::connect(&chain.tasks, &Task::Controller::isIdle, [&] { previewing = false; });
    Composition::Controller::VideoStreamProvider video{chain.controller};
    Composition::Controller::AudioStreamProvider audio{chain.controller};
    CompositionTest::Composer composer;
    const Transition::Object crossfade{Transition::Id::Crossfade};
    Composition::Object* composition = composer.compose(LENGTH);
    composer.format(composition, c.width, c.height, 30, 1);
    composer.format(composition, 48000);
    const struct {
        const char* pattern;
        long long from;
        long long to;
    } clips[] = {{"testsrc2", 0, 2000}, {"smptehdbars", 2000, 4000}, {"rgbtestsrc", 4000, 6000},
                 {"testsrc", 5500, LENGTH}};
    for (const auto& clip : clips) {
        CompositionTest::Placement placement;
        placement.from = clip.from;
        placement.to = clip.to;
        composer.clip(composition, chain.video(source(clip.pattern, c)), placement);
    }
    CompositionTest::Placement fade;
    fade.from = 5500;
    fade.to = 6000;
    composer.transition(composition, &crossfade, fade);
    CompositionTest::Placement sound;
    sound.level = 96;
    sound.to = LENGTH;
    composer.clip(composition, chain.audio(tone()), sound);

    Export::PresetProvider presets;
    if (!ExportTests::selectPreset(presets, c.tag, c.preset))
        throw std::runtime_error(std::string("No preset ") + c.preset);
    Export::Transcoder::Data job;
    job.composition = composition;
    job.outputFile = QString::fromStdString(target);
    job.presetProvider = &presets;
    Media::Video exported = *composition->video;
    exported.width = c.exportWidth;
    exported.height = c.exportHeight;
    exported.frameRateN = 30;
    exported.frameRateD = 1;
    videoBitrate = presets.bitrate(&exported).second;

    TestSupport::settle();
    if (!TestSupport::waitUntil([&] { return !previewing; }, std::chrono::seconds(60)))
        throw std::runtime_error("The thumbnails were not done within 60 s");
    const auto start = Clock::now();
    Export::Transcoder transcoder;
    const ExportTests::ExportRun run = ExportTests::runExport(transcoder, job);
    const double took = seconds(start);
    if (!run.stopped || run.error)
        throw std::runtime_error("The export failed: " + (run.error ? run.error->GetErrorDescription() : "timeout"));
    return took;
}

// The clips are first scaled to the exported size, as the composition
// engine takes them.
double ffmpegSeconds(const TimelineCase& c, const std::string& target, const std::string& outro,
                     long long videoBitrate) {
    const std::string rate = std::to_string(videoBitrate);
    const std::string size = std::to_string(c.exportWidth) + ":" + std::to_string(c.exportHeight);
    const std::string fit = c.exportWidth == c.width ? "" : "scale=" + size + ",";
    const std::string graph =
        "[0:v]" + fit + "trim=0:2,setpts=PTS-STARTPTS[a];[1:v]" + fit + "trim=0:2,setpts=PTS-STARTPTS[b];[2:v]" +
        fit + "trim=0:2,setpts=PTS-STARTPTS[c];[3:v]" + fit +
        "trim=0:2.5,setpts=PTS-STARTPTS[d];"
        "[c][d]xfade=transition=fade:duration=0.5:offset=1.5[cd];"
        "[4:v]scale=" + size + ":force_original_aspect_ratio=decrease,pad=" + size +
        ":(ow-iw)/2:(oh-ih)/2,"
        "format=yuv420p,fade=in:st=0:d=1,fade=out:st=4:d=1,setsar=1[o];"
        "[a][b][cd][o]concat=n=4:v=1:a=0,format=yuv420p[v];[5:a]apad=whole_dur=13[s]";
    const std::string command =
        "ffmpeg -nostdin -v error -y -i '" + source("testsrc2", c) + "' -i '" + source("smptehdbars", c) +
        "' -i '" + source("rgbtestsrc", c) + "' -i '" + source("testsrc", c) + "' -loop 1 -framerate 30 -t 5 -i '" +
        outro + "' -i '" + tone() + "' -filter_complex '" + graph + "' -map '[v]' -map '[s]' -c:v libx264 -preset " +
        c.x264Preset + " -profile:v high -b:v " + rate + " -maxrate " + rate + " -bufsize " + rate +
        " -c:a aac -b:a 192000 -ar 48000 -ac 2 '" + target + "'";
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("ffmpeg failed: " + command);
    return seconds(start);
}

void BM_TimelineExportAgainstFfmpeg(benchmark::State& state, TimelineCase c) {
    ExportTests::Resources resources;
    const std::string folder = Korvel::Test::FixtureFolder();
    const std::string outro = folder + "/bench_export_outro.png";
    BrandingController().pixmap().save(QString::fromStdString(outro));
    const std::string engineOut = folder + "/bench_timeline_engine.mp4";
    const std::string ffmpegOut = folder + "/bench_timeline_ffmpeg.mp4";
    double engine = 0;
    double ffmpeg = 0;
    for (auto _ : state) {
        long long bitrate = 0;
        engine += engineSeconds(c, engineOut, bitrate);
        ffmpeg += ffmpegSeconds(c, ffmpegOut, outro, bitrate);
    }
    std::remove(engineOut.c_str());
    std::remove(ffmpegOut.c_str());
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = SECONDS * 30;
    state.counters["engine_s"] = engine / runs;
    state.counters["ffmpeg_s"] = ffmpeg / runs;
    state.counters["ratio"] = ffmpeg / engine;
}
#define KORVEL_TIMELINE_BENCH(label, ...)                                                 \
    BENCHMARK_CAPTURE(BM_TimelineExportAgainstFfmpeg, label, TimelineCase{__VA_ARGS__}) \
        ->Unit(benchmark::kMillisecond)                                                    \
        ->UseRealTime()                                                                    \
        ->Iterations(2)
KORVEL_TIMELINE_BENCH(online_1080p, 1920, 1080, "Online", "Online 1080p (H.264, MP4)", "veryfast", 1920, 1080);
KORVEL_TIMELINE_BENCH(online_4k_to_1080p, 3840, 2160, "Online", "Online 1080p (H.264, MP4)", "veryfast", 1920, 1080);
KORVEL_TIMELINE_BENCH(mp4_4k, 3840, 2160, "Video", "MP4 (H.264, AAC)", "fast", 3840, 2160);

}  // namespace
