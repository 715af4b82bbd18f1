// Composing 1080p and 4K frames the way the video engine does for export: two
// layers crossfading on the main map, the main map under the upper map's
// blender, a title picture drawn over every frame by the overlay filter and
// the output frame rate. Side by side in the same run, the ffmpeg command's
// filter graph does the same blend on generated inputs (xfade, then overlay
// of the same title picture), on one thread.
#include <engine/IDataVideo.h>
#include <engine/IFilterFactory.h>
#include <engine/IFilterOverlay.h>
#include <engine/IOverlayProvider.h>
#include <engine/PixFmt.h>
#include <engine/Settings.h>
#include <engine/SettingsFilterFrameRate.h>
#include <engine/compose/IMappedEffect.h>
#include <engine/compose/IMappedStream.h>
#include <engine/compose/ISmartMapVideo.h>
#include <engine/compose/SettingsEffectImageBlender.h>
#include <engine/compose/SettingsTransitionCrossfade.h>
#include <engine/core/CoreManager.h>
#include <engine/core/Property.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsStreamOneFrame.h>
#include <engine/effects/StreamOneFrameVideo.h>
#include <engine/effects/TimeToProgress.h>
#include <engine/frames/DataVideoFF.h>
#include <engine/streams/FrameStretch.h>

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

using namespace Korvel::Proc;

struct Size {
    int width;
    int height;
};

constexpr long long length = 4'000'000;
constexpr int fps = 30;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Processor time of the whole process, which other loads on a shared core
// do not inflate as they do the wall clock.
double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

struct EngineRun {
    double fps;
    double processorMsPerFrame;
};

boost::intrusive_ptr<IDataVideo> frameOf(const QImage& image) {
    const Korvel::Conf::FrameInfo info{static_cast<std::uint32_t>(image.width()),
                                       static_cast<std::uint32_t>(image.height()), 1, 1};
    auto frame = DataVideoFF::Create(Korvel::PF_ARGB32, info);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame->GetData(0) + static_cast<std::ptrdiff_t>(y) * frame->GetStride(0), image.constScanLine(y),
                    static_cast<std::size_t>(image.width()) * 4);
    return frame;
}

QImage solid(Size size, QRgb colour) {
    QImage image(size.width, size.height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A lower third: a translucent band with opaque bars in it, transparent
// elsewhere, as a title leaves most of a frame. Laid out on 1080p and
// scaled to the frame.
QImage title(Size size) {
    QImage image(size.width, size.height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const int scale = size.width / 1920;
    for (int y = 780 * scale; y < 960 * scale; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 120 * scale; x < 1800 * scale; ++x)
            row[x] = ((x / 40 / scale) % 3 == 0 && y > 820 * scale && y < 920 * scale) ? qRgba(255, 255, 255, 255)
                                                                                          : qRgba(20, 20, 60, 160);
    }
    return image;
}

class TitleProvider final : public IOverlayProvider {
public:
    explicit TitleProvider(boost::intrusive_ptr<IDataVideo> picture) : picture_(std::move(picture)) {}

    void Reset() override {}
    Korvel::Core::Property GetStatistic() const override { return {}; }
    boost::intrusive_ptr<IDataVideo> GetPicture(long long, const Korvel::Conf::FrameInfo&, CropInfo&) override {
        return picture_;
    }

private:
    boost::intrusive_ptr<IDataVideo> picture_;
};

// A layer of one picture at the output rate.
boost::intrusive_ptr<IStreamVideo> layer(const QImage& image) {
    auto one = StreamOneFrameVideo::Create(frameOf(image));
    one->SetSettings(SettingsStreamOneFrame(1));
    auto* filters = Korvel::Core::CoreManager::Instance().GetFilterFactory();
    return filters->CreateFilter(FrameStretch::Create(one, length),
                                 SettingsFilterFrameRate(boost::rational<long long>(fps, 1)), ImplNames::DEFAULT);
}

// Frames per second of the engine's chain over the whole length.
EngineRun engineRun(Size size, long long& frames) {
    auto& core = Korvel::Core::CoreManager::Instance();
    auto* filters = core.GetFilterFactory();
    auto effects = core.GetEffectFactory();

    auto mainMap = filters->CreateSmartMapVideo(ImplNames::DEFAULT);
    auto outgoing = mainMap->AddStream(layer(solid(size, qRgb(51, 102, 204))));
    auto incoming = mainMap->AddStream(layer(solid(size, qRgb(204, 102, 51))));
    incoming->SetZOrder(1);
    auto crossfade = effects->CreateVideoEffect(SettingsTransitionCrossfade::CLASS_ID, ImplNames::DEFAULT);
    crossfade->SetTimeToProgress(TimeToProgress(0, 1'000'000, &TimeToProgress::Linear));
    auto fade = mainMap->AddEffect(crossfade, 0, length);

    auto upperMap = filters->CreateSmartMapVideo(ImplNames::DEFAULT);
    auto main = upperMap->AddStream(mainMap);
    main->SetZOrder(-1);
    auto blend = upperMap->AddEffect(effects->CreateVideoEffect(SettingsEffectImageBlender::CLASS_ID, ImplNames::OGL),
                                     0, length);

    auto overlay = filters->CreateOverlayFilter(upperMap, ImplNames::DEFAULT);
    overlay->SetOverlayProvider(new TitleProvider(frameOf(title(size))));
    auto output = filters->CreateFilter(overlay, SettingsFilterFrameRate(boost::rational<long long>(fps, 1)),
                                        ImplNames::DEFAULT);

    const auto start = Clock::now();
    const double processorStart = processorSeconds();
    frames = 0;
    while (auto frame = output->Read()) {
        benchmark::DoNotOptimize(frame->GetData(0));
        ++frames;
    }
    return {frames / seconds(start), 1000.0 * (processorSeconds() - processorStart) / frames};
}

std::string titlePng(Size size) {
    const std::string path =
        QDir::temp().filePath(QString("korvel_bench_title_%1.png").arg(size.width)).toStdString();
    if (!title(size).save(QString::fromStdString(path)))
        throw std::runtime_error("Can not write " + path);
    return path;
}

double ffmpegFps(Size canvas, const std::string& png, long long frames) {
    const std::string size = std::to_string(canvas.width) + "x" + std::to_string(canvas.height);
    const std::string seconds4 = std::to_string(length / 1'000'000);
    const std::string command =
        "ffmpeg -nostdin -v error -threads 1 -filter_threads 1 -filter_complex_threads 1"
        " -f lavfi -i color=c=0x3366cc:s=" + size + ":r=" + std::to_string(fps) + ":d=" + seconds4 +
        " -f lavfi -i color=c=0xcc6633:s=" + size + ":r=" + std::to_string(fps) + ":d=" + seconds4 +
        " -i '" + png + "' -filter_complex '[0][1]xfade=transition=fade:duration=" + seconds4 +
        ":offset=0[x];[x][2]overlay' -f null -";
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("ffmpeg failed: " + command);
    return frames / seconds(start);
}

void BM_ComposeCrossfadeAndTitleAgainstFfmpeg(benchmark::State& state, Size size) {
    const std::string png = titlePng(size);
    double engine = 0;
    double processorMs = 0;
    double ffmpeg = 0;
    long long frames = 0;
    for (auto _ : state) {
        const EngineRun run = engineRun(size, frames);
        engine += run.fps;
        processorMs += run.processorMsPerFrame;
        ffmpeg += ffmpegFps(size, png, frames);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["engine_fps"] = engine / runs;
    state.counters["engine_ms_per_frame"] = 1000.0 * runs / engine;
    state.counters["engine_cpu_ms_per_frame"] = processorMs / runs;
    state.counters["ffmpeg_fps"] = ffmpeg / runs;
    state.counters["ratio"] = engine / ffmpeg;
}
BENCHMARK_CAPTURE(BM_ComposeCrossfadeAndTitleAgainstFfmpeg, 1920x1080, Size{1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ComposeCrossfadeAndTitleAgainstFfmpeg, 3840x2160, Size{3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
