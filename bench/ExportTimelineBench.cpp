// A 1080p30 timeline of four H.264 clips, three cuts and one crossfade,
// with sound, exported with the online preset (H.264 1920x1080 at 30 fps,
// AAC) through the program's transcoder, composition engine and outro,
// beside the ffmpeg command doing the same work in the same run: the same
// cuts, an `xfade`, the outro picture fitted and faded in and out for five
// seconds, libx264 with the same preset, profile and bit rate, AAC, and
// both with their default threads. Run with QT_QPA_PLATFORM=offscreen.
#include "ExportTestSupport.h"

#include <logic/Composition/BrandingController.h>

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
constexpr const char* PRESET = "Online 1080p (H.264, MP4)";

std::string source(const std::string& pattern) {
    return Korvel::Test::MakeWithFfmpeg(
        "bench_export_" + pattern + ".mp4",
        {"-f", "lavfi", "-i", pattern + "=s=1920x1080:r=30:d=3", "-c:v", "libx264", "-preset", "veryfast",
         "-pix_fmt", "yuv420p", "-g", "30"});
}

std::string tone() {
    return Korvel::Test::MakeWithFfmpeg("bench_export_tone.wav",
                                        {"-f", "lavfi", "-i", "sine=f=440:r=48000:d=8", "-ac", "2"});
}

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A cut at 2 s and 4 s, a crossfade from 5.5 s to 6 s, the tone under all.
double engineSeconds(const std::string& target, long long& videoBitrate) {
    CompositionTest::Chain chain;
    Composition::Controller::VideoStreamProvider video{chain.controller};
    Composition::Controller::AudioStreamProvider audio{chain.controller};
    CompositionTest::Composer composer;
    const Transition::Object crossfade{Transition::Id::Crossfade};
    Composition::Object* composition = composer.compose(LENGTH);
    composer.format(composition, 1920, 1080, 30, 1);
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
        composer.clip(composition, chain.video(source(clip.pattern)), placement);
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
    if (!ExportTests::selectPreset(presets, "Online", PRESET))
        throw std::runtime_error("No online preset");
    Export::Transcoder::Data job;
    job.composition = composition;
    job.outputFile = QString::fromStdString(target);
    job.presetProvider = &presets;
    Media::Video exported = *composition->video;
    exported.width = 1920;
    exported.height = 1080;
    exported.frameRateN = 30;
    exported.frameRateD = 1;
    videoBitrate = presets.bitrate(&exported).second;

    const auto start = Clock::now();
    Export::Transcoder transcoder;
    const ExportTests::ExportRun run = ExportTests::runExport(transcoder, job);
    const double took = seconds(start);
    if (!run.stopped || run.error)
        throw std::runtime_error("The export failed: " + (run.error ? run.error->GetErrorDescription() : "timeout"));
    return took;
}

double ffmpegSeconds(const std::string& target, const std::string& outro, long long videoBitrate) {
    const std::string rate = std::to_string(videoBitrate);
    const std::string graph =
        "[0:v]trim=0:2,setpts=PTS-STARTPTS[a];[1:v]trim=0:2,setpts=PTS-STARTPTS[b];"
        "[2:v]trim=0:2,setpts=PTS-STARTPTS[c];[3:v]trim=0:2.5,setpts=PTS-STARTPTS[d];"
        "[c][d]xfade=transition=fade:duration=0.5:offset=1.5[cd];"
        "[4:v]scale=1920:1080:force_original_aspect_ratio=decrease,pad=1920:1080:(ow-iw)/2:(oh-ih)/2,"
        "format=yuv420p,fade=in:st=0:d=1,fade=out:st=4:d=1,setsar=1[o];"
        "[a][b][cd][o]concat=n=4:v=1:a=0,format=yuv420p[v];[5:a]apad=whole_dur=13[s]";
    const std::string command =
        "ffmpeg -nostdin -v error -y -i '" + source("testsrc2") + "' -i '" + source("smptehdbars") + "' -i '" +
        source("rgbtestsrc") + "' -i '" + source("testsrc") + "' -loop 1 -framerate 30 -t 5 -i '" + outro +
        "' -i '" + tone() + "' -filter_complex '" + graph + "' -map '[v]' -map '[s]' -c:v libx264 -preset veryfast " +
        "-profile:v high -b:v " + rate + " -maxrate " + rate + " -bufsize " + rate +
        " -c:a aac -b:a 192000 -ar 48000 -ac 2 '" + target + "'";
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("ffmpeg failed: " + command);
    return seconds(start);
}

void BM_TimelineOnlineExportAgainstFfmpeg(benchmark::State& state) {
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
        engine += engineSeconds(engineOut, bitrate);
        ffmpeg += ffmpegSeconds(ffmpegOut, outro, bitrate);
    }
    std::remove(engineOut.c_str());
    std::remove(ffmpegOut.c_str());
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = SECONDS * 30;
    state.counters["engine_s"] = engine / runs;
    state.counters["ffmpeg_s"] = ffmpeg / runs;
    state.counters["ratio"] = ffmpeg / engine;
}
BENCHMARK(BM_TimelineOnlineExportAgainstFfmpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
