#include "beatfinder/Analyzer.h"

#include "beatfinder/Fourier.h"
#include "beatfinder/Peaks.h"

#include <engine/IFilterFactory.h>
#include <engine/IProcessingEvents.h>
#include <engine/IStreamAudio.h>
#include <engine/ProcException.h>
#include <engine/SettingsAudioPiece.h>
#include <engine/SettingsFilterAudioFormat.h>
#include <engine/core/Property.h>

#include <boost/math/special_functions/round.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iterator>
#include <utility>

namespace Korvel::Proc::BeatDetection {

namespace {

long long rounded(double x) { return boost::math::llround(x); }

boost::intrusive_ptr<IStreamAudio> chain(const boost::intrusive_ptr<IStreamAudio>& stream, int rate,
                                         IFilterFactory& factory) {
    Conf::SampleInfo mono;
    mono.Init(Conf::SF_S16, rate, Conf::CL_MONO);
    auto converted = factory.CreateFilter(stream, SettingsFilterAudioFormat(mono), ImplNames::DEFAULT);
    auto chunks = converted ? factory.CreateFilter(converted, SettingsAudioPiece(Analyzer::chunkDuration),
                                                   ImplNames::DEFAULT)
                            : nullptr;
    if (!chunks)
        KORVEL_THROW_PROC(ProcException(), TE_UNKNOWN, "The beat analyzer's filters are missing.");
    return chunks;
}

int rateOf(const IStreamAudio& stream) {
    const auto format = stream.GetFormatCodec();
    const auto& properties = format->GetProperties();
    if (!properties.ChildExists(Conf::IFormatCodecAudio::TAG_SAMPLE_RATE))
        return 0;
    return static_cast<int>(properties[Conf::IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64());
}

}  // namespace

Analyzer::Analyzer(boost::intrusive_ptr<IStreamAudio> stream, IFilterFactory& factory)
    : sampleRate_(rateOf(*stream)) {
    input_ = chain(stream, sampleRate_, factory);
}

Analyzer::~Analyzer() {
    if (worker_ && worker_->joinable())
        worker_->join();
    started_ = false;
}

void Analyzer::Start() {
    if (started_.exchange(true))
        KORVEL_THROW_PROC(ProcException(), TE_UNKNOWN, "Thread is started already.");
    boost::lock_guard<boost::mutex> lock(workerMutex_);
    worker_ = std::make_unique<boost::thread>([this] { Thread(); });
}

void Analyzer::setPaused(bool paused) {
    {
        boost::lock_guard<boost::mutex> lock(pauseMutex_);
        paused_ = paused;
    }
    pauseCondition_.notify_all();
}

void Analyzer::Pause() {
    setPaused(true);
    if (IProcessingEvents* handler = handler_)
        handler->OnPause();
}

void Analyzer::Resume() {
    setPaused(false);
    if (IProcessingEvents* handler = handler_)
        handler->OnResume();
}

void Analyzer::Stop() {
    if (!IsRunning())
        return;
    setPaused(false);
    boost::lock_guard<boost::mutex> lock(workerMutex_);
    if (worker_)
        worker_->interrupt();
}

void Analyzer::WaitUntilStopped() {
    boost::thread* worker;
    {
        boost::lock_guard<boost::mutex> lock(workerMutex_);
        worker = worker_.get();
    }
    // Joined unlocked: the run may still stop itself meanwhile.
    if (worker && worker->joinable())
        worker->join();
    {
        boost::lock_guard<boost::mutex> lock(workerMutex_);
        worker_.reset();
    }
    started_ = false;
}

bool Analyzer::IsRunning() const { return started_; }

int Analyzer::GetProgress() const { return -1; }

long long Analyzer::GetPosition() const { return LLONG_MIN; }

void Analyzer::SetEventsHandler(IProcessingEvents* handler) { handler_ = handler; }

std::map<long long, double> Analyzer::Beats() {
    if (IsRunning())
        WaitUntilStopped();
    return beats_;
}

long long Analyzer::hopSamples() const { return rounded(sampleRate_ * hopDuration); }

long long Analyzer::windowSamples() const {
    return rounded(std::pow(2.0, static_cast<double>(rounded(std::log(sampleRate_ * windowDuration) / std::log(2.0)))));
}

void Analyzer::analyse(std::vector<double>& onsets, std::vector<double>& levels, std::vector<long long>& starts) {
    input_->RequestSeek(0, nullptr);
    input_->DoSeek();
    const long long hop = hopSamples();
    const long long size = windowSamples();
    if (hop < 1 || size < 2 || size > (1 << 24))
        KORVEL_THROW_PROC(ProcException(), TE_CODEC_NOT_SUPPORTED, "The sample rate cannot be analysed.");
    const unsigned int n = static_cast<unsigned int>(size);
    std::vector<double> ring(n, 0.0), frame(n, 0.0), imaginary(n, 0.0), previous(n, 0.0), current(n, 0.0),
        window(n, 0.0);
    Fourier::makeWindow(window.data(), static_cast<int>(n), static_cast<int>(n));
    const double scale = std::sqrt(static_cast<double>(n));
    for (double& w : window)
        w *= scale;
    const std::size_t readBytes = static_cast<std::size_t>(2 * hop);
    const unsigned int bins = n / 2 + 1;
    unsigned int position = 0;
    long long frames = 0;
    long long consumed = 0;
    for (;;) {
        boost::intrusive_ptr<IDataAudio> chunk = input_->Read();
        if (!chunk)
            break;
        const auto* bytes = chunk->GetData(0);
        const std::size_t length = static_cast<std::size_t>(chunk->GetSampleCount()) * 2;
        const long long duration = input_->GetDuration();
        const long long total = static_cast<long long>(length / readBytes) * (duration / chunkDuration);
        {
            boost::unique_lock<boost::mutex> lock(pauseMutex_);
            while (paused_)
                pauseCondition_.wait(lock);
        }
        std::size_t offset = 0;
        for (;;) {
            const std::size_t got = std::min(readBytes, length - offset);
            starts.push_back(consumed);
            consumed += static_cast<long long>(got / 2);
            for (std::size_t b = offset; b < offset + got; b += 2) {
                const auto sample = static_cast<std::int16_t>(bytes[b] | (bytes[b + 1] << 8));
                ring[position] = sample * 3.0517578125e-05;
                position = position + 1 == n ? 0 : position + 1;
            }
            offset += got;
            for (unsigned int i = 0, r = position; i < n; ++i, r = r + 1 == n ? 0 : r + 1)
                frame[i] = window[i] * ring[r];
            std::fill(imaginary.begin(), imaginary.end(), 0.0);
            Fourier::magnitudePhaseFFT(n, frame.data(), imaginary.data(), frame.data(), imaginary.data());
            double flux = 0;
            double level = 0;
            for (unsigned int k = 0; k < bins; ++k) {
                level += frame[k];
                if (frame[k] > previous[k])
                    flux += frame[k] - previous[k];
            }
            onsets.push_back(flux);
            levels.push_back(level);
            std::swap(frame, previous);
            ++frames;
            if (frames % 100 == 0) {
                if (IProcessingEvents* handler = handler_; total > 0 && handler)
                    handler->OnProgress(static_cast<int>(frames * 100 / total), 0, 0, 0, 0);
                // A chunk can hold the whole input: a stop waits for no more than 100 frames.
                boost::this_thread::interruption_point();
            }
            if (got < readBytes)
                break;
        }
        boost::this_thread::interruption_point();
    }
}

void Analyzer::dropSteadyPeaks(std::map<int, double>& peaks, const std::vector<double>& flux,
                               const std::vector<double>& levels, int width) const {
    const std::size_t filled = static_cast<std::size_t>((windowSamples() + hopSamples() - 1) / hopSamples());
    const double attack = levels.size() > filled ? *std::max_element(levels.begin(), levels.begin() + filled + 1) : 0.0;
    for (auto peak = peaks.begin(); peak != peaks.end();) {
        const std::size_t i = static_cast<std::size_t>(peak->first);
        bool beat = flux[i] - Peaks::localMean(flux, peak->first, width) >= leastRise * levels[i];
        // A sound that comes in with the input's first window is a beat
        // when it fades after its attack, as a hit does; one that holds is
        // only the start of the music.
        if (beat && i < filled && filled + holdFrames < levels.size()) {
            const auto after = levels.begin() + static_cast<std::ptrdiff_t>(filled);
            beat = *std::min_element(after + holdFrames / 2, after + holdFrames + 1) < 0.5 * attack;
        }
        peak = beat ? std::next(peak) : peaks.erase(peak);
    }
}

void Analyzer::Thread() {
    if (IProcessingEvents* handler = handler_)
        handler->OnStart();
    std::exception_ptr error;
    try {
        std::vector<double> onsets;
        std::vector<double> levels;
        std::vector<long long> starts;
        analyse(onsets, levels, starts);
        const std::vector<double> flux = onsets;
        Peaks::normalise(onsets);
        const int width = static_cast<int>(rounded(0.06 / hopDuration));
        std::map<int, double> peaks = Peaks::findPeaks(onsets, width, peakThreshold, decayRate, true);
        dropSteadyPeaks(peaks, flux, levels, width);
        // A beat's time is where its frame's read began in the input, so
        // that the beats keep time with the sound where the hop is not 10 ms
        // of whole samples and where a chunk ends in a short read.
        std::map<long long, double> beats;
        for (const auto& peak : peaks)
            beats.emplace(starts[static_cast<std::size_t>(peak.first)] * 1000000 / sampleRate_, peak.second);
        beats_ = std::move(beats);
    } catch (const boost::thread_interrupted&) {
        beats_.clear();
    } catch (const std::exception&) {
        beats_.clear();
        error = std::current_exception();
    }
    if (IProcessingEvents* handler = handler_)
        handler->ReportEnd(error);
}

}  // namespace Korvel::Proc::BeatDetection
