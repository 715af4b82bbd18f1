// Parsing media files as the editor opens them: the file parser against
// FFmpeg's own opening of the same files (open and probe the streams), the
// least any parse costs.
#include <media/FileParserImpl.h>

#include <engine/core/CoreManager.h>

#include <MediaFixtures.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// 200 small files: 40 copies each of an H.264/AAC MP4, a VP9/Opus WebM, an
// MJPEG AVI, a WAV and a JPEG, made once.
const std::vector<std::string>& files() {
    static const std::vector<std::string> paths = [] {
        const std::vector<std::string> kinds = {"h264_aac.mp4", "vp9_opus.webm", "mjpeg.avi", "tone.wav", "exif6.jpg"};
        const std::filesystem::path folder = std::filesystem::path(Korvel::Test::FixtureFolder()) / "parse-bench";
        std::filesystem::create_directories(folder);
        std::vector<std::string> made;
        for (int copy = 0; copy < 40; ++copy) {
            for (const std::string& kind : kinds) {
                const std::filesystem::path path = folder / (std::to_string(copy) + "-" + kind);
                if (!std::filesystem::exists(path))
                    std::filesystem::copy_file(Korvel::Test::Fixture(kind), path);
                made.push_back(path.string());
            }
        }
        return made;
    }();
    return paths;
}

void BM_ParseFiles(benchmark::State& state) {
    const std::vector<std::string>& paths = files();
    Korvel::Core::CoreManager& core = Korvel::Core::CoreManager::Instance();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            Core::FileParserImpl parser(Types::String(QString::fromStdString(path)), core);
            parser.execute();
            if (parser.videoTracks().empty() && parser.audioTracks().empty())
                state.SkipWithError(("no tracks in " + path).c_str());
            benchmark::DoNotOptimize(parser.fileLength());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}
BENCHMARK(BM_ParseFiles)->Unit(benchmark::kMillisecond);

void BM_OpenWithLibavformat(benchmark::State& state) {
    const std::vector<std::string>& paths = files();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            AVFormatContext* container = nullptr;
            if (avformat_open_input(&container, path.c_str(), nullptr, nullptr) < 0 ||
                avformat_find_stream_info(container, nullptr) < 0)
                state.SkipWithError(("can not open " + path).c_str());
            benchmark::DoNotOptimize(container->duration);
            avformat_close_input(&container);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}
BENCHMARK(BM_OpenWithLibavformat)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
