// A 30-second 1080i AVCHD recording on a card folder, read through the
// camera import plug-in's capture session (decoding, deinterlacing, audio),
// and the time to the first preview frame of a recording.
#include <camcardsource/CaptureDevice.h>
#include <camcardsource/CaptureSession.h>
#include <camcardsource/CaptureSettings.h>

#include <engine/IDataAudio.h>
#include <engine/IDataVideo.h>

#include <CardFixtures.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace {

using namespace Korvel::CaptuRE;
using namespace Korvel::CaptuRE::AVCHD;

constexpr int recordingSeconds = 30;

// A card holding the 30-second recording; made once.
const boost::intrusive_ptr<ICaptureDevice>& card() {
    static CamCardTest::TempFolder folder;
    static const boost::intrusive_ptr<ICaptureDevice> device = [] {
        const std::string recordings = folder.path() + "/PRIVATE/AVCHD/BDMV/STREAM";
        std::filesystem::create_directories(recordings);
        std::filesystem::copy_file(CamCardTest::Recording("full", recordingSeconds), recordings + "/00000.MTS");
        auto made = CaptureDevice::Create(USBDevice("CAM", folder.path(), "", "", "", "", "CAM", folder.path()), true);
        if (!made || made->GetAvailableSettings(1).empty())
            throw std::runtime_error("the card is not found");
        return made;
    }();
    return device;
}

struct Streams : ICaptureSessionObserver {
    void streamsReady(const ICaptureSessionObservable*, const boost::intrusive_ptr<IStreamProvider<Korvel::Proc::IStreamAudio>>& a,
                      const boost::intrusive_ptr<IStreamProvider<Korvel::Proc::IStreamVideo>>& v) override {
        audio = a;
        video = v;
    }
    void errorOccurred(const ICaptureSessionObservable*, ErrorType) override {}
    void sessionStopped(const ICaptureSessionObservable*) override {}
    boost::intrusive_ptr<IStreamProvider<Korvel::Proc::IStreamAudio>> audio;
    boost::intrusive_ptr<IStreamProvider<Korvel::Proc::IStreamVideo>> video;
};

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// Reads the whole recording: every deinterlaced frame and every audio block.
void BM_CaptureRecording(benchmark::State& state) {
    const auto& device = card();
    double cpu = 0;
    long long frames = 0;
    for (auto _ : state) {
        const double cpuStart = cpuSeconds();
        Streams streams;
        const auto session = CaptureSession::Create({FrameworkUnit(device, device->GetAvailableSettings(1).front())});
        session->run(&streams);
        if (!streams.video || !streams.audio)
            throw std::runtime_error("the recording gives no streams");
        const auto video = streams.video->GetStream("bench", nullptr);
        const auto audio = streams.audio->GetStream("bench", nullptr);
        frames = 0;
        while (const auto frame = video->Read()) {
            benchmark::DoNotOptimize(frame->GetData(0));
            ++frames;
        }
        while (const auto block = audio->Read())
            benchmark::DoNotOptimize(block->GetData(0));
        session->shutdown();
        cpu += cpuSeconds() - cpuStart;
    }
    state.counters["frames"] = double(frames);
    state.counters["x_realtime"] = benchmark::Counter(recordingSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
    // Real time over the processor time of all threads: the speed on one core.
    state.counters["x_realtime_per_core"] = recordingSeconds * double(state.iterations()) / cpu;
}
BENCHMARK(BM_CaptureRecording)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

class FirstFrame : public ICaptureSettingsObserver {
public:
    void previewReady(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) override {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        empty = !frame;
        arrived.notify_all();
    }
    void wait() {
        std::unique_lock<std::mutex> lock(mutex);
        arrived.wait(lock, [this] { return done; });
        if (empty)
            throw std::runtime_error("the preview is empty");
        done = false;
    }

private:
    std::mutex mutex;
    std::condition_variable arrived;
    bool done = false;
    bool empty = false;
};

// From DoPreview to the first frame delivered.
void BM_FirstPreviewFrame(benchmark::State& state) {
    const auto settings = card()->GetAvailableSettings(1).front();
    auto& previews = dynamic_cast<IAVCHDCaptureSettings&>(*settings);
    FirstFrame observer;
    for (auto _ : state) {
        previews.DoPreview(&observer);
        observer.wait();
    }
}
BENCHMARK(BM_FirstPreviewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
