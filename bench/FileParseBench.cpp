// Parsing media files as the editor opens them: the file parser against
// FFmpeg's own opening of the same files (open and probe the streams), the
// least any parse costs, and the media controller opening them on its task
// queue one at a time (its overhead) or all at once (a drop of many files).
#include <media/ExecutorFactory.h>
#include <media/FileParserImpl.h>

#include <interface/Media/View.h>
#include <interface/Types/String.h>
#include <logic/Media/Controller.h>
#include <logic/Task/Controller.h>

#include <engine/core/CoreManager.h>

#include <MediaFixtures.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <filesystem>
#include <memory>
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

// Asks for files and counts the ones whose open has ended.
class Requester : public Media::View<Media::File> {
public:
    Requester() : PubSub::Agent("Requester") {}

    void open(const Types::String* path) {
        auto* file = new Media::File;
        file->path = path;
        file->isOpening = true;
        doAdd(file, false);
        files.push_back(file);
    }
    void closeAll() {
        for (const Media::File* file : files)
            doRemove(file);
        files.clear();
        ended = 0;
        failed = 0;
    }
    void fileOpened(const Media::File*) override { ++ended; }
    void fileFailed(const Media::File*) override {
        ++ended;
        ++failed;
    }

    std::vector<const Media::File*> files;
    size_t ended = 0;
    size_t failed = 0;
};

void BM_OpenThroughController(benchmark::State& state) {
    std::vector<std::unique_ptr<Types::String>> paths;
    for (const std::string& path : files())
        paths.push_back(std::make_unique<Types::String>(QString::fromStdString(path)));
    Task::Controller tasks;
    Core::ExecutorFactory factory;
    Requester requester;
    // Files asked for together; the next ones wait until these have ended.
    const size_t inFlight = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        // A new controller each time: its cache would serve every file again.
        Media::Controller media(&factory, &factory, &factory);
        for (size_t first = 0; first < paths.size(); first += inFlight) {
            for (size_t i = first; i < std::min(first + inFlight, paths.size()); ++i)
                requester.open(paths[i].get());
            while (requester.ended < std::min(first + inFlight, paths.size()))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        if (requester.failed != 0)
            state.SkipWithError("a file failed to open");
        requester.closeAll();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}
BENCHMARK(BM_OpenThroughController)->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
