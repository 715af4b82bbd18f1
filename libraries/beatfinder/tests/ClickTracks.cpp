#include "ClickTracks.h"

#include <MediaFixtures.h>

#include <engine/ICodecFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IStreamAudio.h>
#include <engine/OpenSource.h>
#include <engine/core/CoreManager.h>

#include <basekit/ioPath.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace BeatTests {

std::string ClickTrack(int bpm, int rate, int seconds, const std::string& bed) {
    const std::string period = std::to_string(60.0 / bpm);
    std::string click = "if(gte(t\\,0.5)*lt(mod(t-0.5\\," + period + ")\\,0.005)\\,0.8*sin(2*PI*2000*t)\\,0)";
    if (!bed.empty())
        click += "+" + bed;
    const std::string bedName = bed.empty() ? "" : "_" + std::to_string(std::hash<std::string>()(bed));
    return Korvel::Test::MakeWithFfmpeg(
        "clicks_" + std::to_string(bpm) + "_" + std::to_string(rate) + "_" + std::to_string(seconds) + bedName + ".wav",
        {"-f", "lavfi", "-i",
         "aevalsrc=exprs=" + click + "|" + click + ":s=" + std::to_string(rate) + ":d=" + std::to_string(seconds),
         "-c:a", "pcm_s16le"});
}

std::vector<long long> ClickTimes(int bpm, int seconds) {
    std::vector<long long> times;
    for (long long k = 0;; ++k) {
        const long long time = 500000 + k * 60000000LL / bpm;
        if (time >= seconds * 1000000LL)
            return times;
        times.push_back(time);
    }
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> DecodedAudio(const std::string& path) {
    auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path));
    for (int i = 0; i < source->GetStreamCount(); ++i) {
        auto stream = source->GetStream(i);
        if (stream && stream->GetMediaType() == Korvel::Proc::MEDIA_AUDIO)
            return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateAudioDecoder(stream);
    }
    throw std::runtime_error("no audio in " + path);
}

void Events::OnException(std::exception_ptr) { add("exception"); }

void Events::OnProgress(int percent, long long, long long, int, int) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        percents_.push_back(percent);
    }
    if (onProgress)
        onProgress(percent);
    add("progress");
}

std::vector<std::string> Events::names() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return names_;
}

std::vector<int> Events::percents() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return percents_;
}

void Events::waitFor(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return std::find(names_.begin(), names_.end(), name) != names_.end(); });
}

void Events::add(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Progress events are many; one entry stands for a run of them.
    if (name != "progress" || names_.empty() || names_.back() != "progress")
        names_.push_back(name);
    changed_.notify_all();
}

}  // namespace BeatTests
